#!/usr/bin/env bash
# Builds Harrier-Desk and opens the system configuration dialog in the client shell.
# Without a display the dialog is rendered offscreen into the user's cache folder
# (~/.cache/Harrier-Desk/harrier-desk-dialog.png) and its path is printed.
# Extra arguments go to the shell (--home DIR, --screenshot FILE, --page NAME).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# shellcheck source=private-runtime.sh
. "$root/scripts/private-runtime.sh"
# Not exec'd: the private runtime folder is removed when the shell has ended.
"${BUILD_DIR:-$root/build}/bin/harrier-desk" "$@"
