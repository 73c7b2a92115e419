#!/usr/bin/env bash
# Builds Harrier-Desk and opens the system configuration dialog in the client shell.
# Without a display the dialog is rendered offscreen and the path of its PNG is printed.
# Extra arguments go to the shell (--home DIR, --screenshot FILE, --page NAME).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/bin/harrier-desk" "$@"
