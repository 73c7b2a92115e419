#!/usr/bin/env bash
# Builds Harrier-Desk and prints the benchmarks' figures (offscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"${BUILD_DIR:-$root/build}/bin/bench_ConfigDialogOpen" "$@"
