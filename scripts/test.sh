#!/usr/bin/env bash
# Builds Harrier-Desk and runs every test through ctest on Qt's offscreen platform.
# HARRIER_SANITIZE=ON builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
# shellcheck source=private-runtime.sh
. "$root/scripts/private-runtime.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
