#!/usr/bin/env bash
# Builds Harrier-Desk and prints what the configuration dialog and the shell cost next to plain
# Qt doing the same work, each figure against its baseline in one run. Keeps the last table in
# bench/RESULTS.md. Needs no root and installs nothing; the keyring it uses is a throwaway one
# on a private session bus, never the user's.
#   scripts/bench.sh [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
rounds=${1:-15}
"$root/scripts/build.sh" >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
bin=$build/bin

# Nothing of the user's session: a home, data and runtime folder of our own, no session bus.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share XDG_CONFIG_HOME=$scratch/home/.config
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

# A session bus on which no secret service answers: no service can be started on demand.
cat >"$scratch/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
no_keyring() {
    if command -v dbus-run-session >/dev/null; then
        dbus-run-session --config-file="$scratch/bus.conf" -- "$@"
    else
        DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus "$@"
    fi
}
quiet() { grep -v -e 'does not support' -e XDG_RUNTIME_DIR -e 'credential store' || true; }

out=$scratch/out.md
{
    no_keyring "$bin/bench_SystemConfig" "$rounds" 2>/dev/null
    echo
    if command -v gnome-keyring-daemon >/dev/null && command -v dbus-run-session >/dev/null; then
        HARRIER_BENCH_KEYRING=throwaway "$root/tests/Credentials/with-throwaway-keyring.sh" \
            "$bin/bench_SystemConfig" "$rounds" 2>/dev/null | grep -e '^| apply with'
    else
        echo "(no gnome-keyring-daemon or dbus-run-session: apply with a keyring not measured)"
    fi
    echo
    no_keyring "$bin/bench_SystemConfig" processes "$bin/harrier-desk" "$bin/bench_MinimalWindow" \
        "$(( rounds < 10 ? rounds : 10 ))" 2>/dev/null
    echo
    no_keyring "$bin/bench_BackupResponsiveness" 340 2>/dev/null
} | quiet | tee "$out"

{
    cat <<HEADER
# Benchmark results

Written by \`scripts/bench.sh\`; the last run on $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'),
Qt platform \`$QT_QPA_PLATFORM\`, ${rounds} rounds (one warm-up round dropped).

How to read it: every row is a median over rounds in which the module's work and its baseline
(plain Qt doing the same work) alternate in one process or one run, so both see the same machine
load; the ratio is what counts, the milliseconds vary from machine to machine.

- open: a new dialog built, loaded, shown and painted once, against a plain \`QScrollArea\` tree
  made from the dialog's own widget census (same kinds, texts, list entries, line-edit actions,
  layouts, hidden or shown). Target: at most 1.3×.
- re-open: the same dialog hidden, loaded and shown again, against hiding and showing the tree.
- search: the word "recording" typed letter by letter into the search field of an open dialog,
  each keystroke through to the painted frame, against the same keystrokes into a line edit of the
  plain tree; the first keystroke of a search also indexes the rows, the median of every
  keystroke is the figure that counts. Target: under 5 ms per keystroke.
- apply: a click on "Apply" with nothing changed and both mail passwords set, against writing
  the same bytes of the settings files with \`QSaveFile\`; once with no credential store on the
  bus (target at most 1.5×), once with a throwaway GNOME keyring (target at most 2×).
- shell peak RSS, process start to first frame and whole run: \`harrier-desk --screenshot\`
  (dialog open; saves its first painted frame as PNG and exits) against a minimal Qt window
  program that saves its window the same way. Both note the moment of their first frame on the
  monotonic clock in the file \`HARRIER_DESK_FIRST_FRAME_FILE\` names. Targets: at most 15 MiB
  more, at most 1.5× the time to the first frame.
- automatic backup: the largest stop of the GUI thread's event loop (a 1 ms timer ticking) while
  the scheduler backs up 340 MiB of generated user data (logs, attendance rows, pictures), against
  the same backup written on the GUI thread. Target: under 50 ms.

HEADER
    cat "$out"
} >"$root/bench/RESULTS.md"
