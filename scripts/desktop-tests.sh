#!/usr/bin/env bash
# Runs the shell's window tests (closing by the title bar and Escape, the keyboard walk, the
# restart question) on Qt's xcb platform, each on an X server of its own (Xvfb) with a window
# manager (openbox), so focus, activation, modality and closing go as on an operator's desktop
# (tests/Support/on-desktop.sh). These are the ctest tests labelled "desktop".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
TARGETS="tst_ClientMainWindow tst_DialogKeyboard tst_QSystemConfigDlg" "$root/scripts/build.sh"
# A skipped test here means the desktop is missing: that fails the step.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L desktop | tee "$log"
if grep -q '\*\*\*Skipped\|Not Run' "$log"; then
    echo "desktop-tests: a test did not run on a desktop" >&2
    exit 1
fi
