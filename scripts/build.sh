#!/usr/bin/env bash
# Configures and builds the project. BUILD_DIR (default: build) and HARRIER_SANITIZE=ON pick
# the tree and the sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
sanitize=${HARRIER_SANITIZE:-OFF}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARRIER_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -j "$(nproc)"
