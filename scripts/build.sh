#!/usr/bin/env bash
# Configures and builds the project. BUILD_DIR (default: build) picks the tree;
# HARRIER_SANITIZE=ON (ASan and UBSan), HARRIER_TSAN=ON (ThreadSanitizer) and HARRIER_FUZZ=ON
# (libFuzzer targets, with clang) pick the kind of build. TARGETS limits what is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
options=(-DHARRIER_SANITIZE="${HARRIER_SANITIZE:-OFF}" -DHARRIER_TSAN="${HARRIER_TSAN:-OFF}"
         -DHARRIER_FUZZ="${HARRIER_FUZZ:-OFF}")
[ -n "${HARRIER_BUILD_BENCH:-}" ] && options+=(-DHARRIER_BUILD_BENCH="$HARRIER_BUILD_BENCH")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "${JOBS:-$(nproc)}" ${TARGETS:+--target $TARGETS}
