#!/usr/bin/env bash
# Builds Harrier-Desk and runs every test through ctest on Qt's offscreen platform (all but the
# desktop ones, which scripts/desktop-tests.sh runs).
# HARRIER_SANITIZE=ON builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
# shellcheck source=private-runtime.sh
. "$root/scripts/private-runtime.sh"
# The tests labelled "desktop" run on an X server of their own: scripts/desktop-tests.sh.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE desktop
