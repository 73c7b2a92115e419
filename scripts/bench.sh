#!/usr/bin/env bash
# Builds Harrier-Desk and prints what the configuration dialog and the shell cost next to plain
# Qt doing the same work, each figure against its baseline in one run, then what backups and
# their check cost against tar. Keeps the last tables in bench/RESULTS.md. Needs no root and
# installs nothing; the keyring it uses is a throwaway one on a private session bus, never the
# user's.
#   scripts/bench.sh [rounds]            everything
#   scripts/bench.sh --backup [rounds]   only the backup figures (5 rounds without a number);
#                                        the other figures in bench/RESULTS.md are kept
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
mode=all
if [ "${1:-}" = "--backup" ]; then
    mode=backup
    shift
fi
rounds=${1:-15}
backup_rounds=${1:-5}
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

# Milliseconds a command takes, its output dropped; the command's own output goes to $last.
last=$scratch/last
ms() {
    local start end
    start=$(date +%s%N)
    "$@" >"$last" 2>/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }

# A 340 MiB user-data folder, made once and kept; every round backs up and checks the same.
backup_figures() {
    local data=$build/bench-data/home mib=340 files=$scratch/backup
    if [ ! -f "$build/bench-data/made-$mib" ]; then
        rm -rf "$build/bench-data" && mkdir -p "$data"
        "$bin/bench_Backup" make-data "$data" "$mib" >/dev/null 2>&1
        touch "$build/bench-data/made-$mib"
    fi
    mkdir -p "$files"
    local folders=(Config UserConfig UserData) r
    for r in $(seq "$backup_rounds"); do
        ms "$bin/bench_Backup" backup "$data" "$files/v2.dedata" 2 >>"$files/backup2"
        awk '{ print $2 }' "$last" >>"$files/rss-backup2"
        ms tar -C "$data" -I 'zstd -T0' -cf "$files/tar.tar.zst" "${folders[@]}" >>"$files/tarzstd"
        ms tar -C "$data" -czf "$files/tar.tar.gz" "${folders[@]}" >>"$files/targz"
        ms "$bin/bench_Backup" backup "$data" "$files/v1.dedata" 1 >>"$files/backup1"
        rm -rf "$data/Import/bench"
        ms "$bin/bench_Backup" check "$data" "$files/v2.dedata" >>"$files/check2"
        awk '{ print $2 }' "$last" >>"$files/rss-check2"
        rm -rf "$data/Import/bench" "$files/x" && mkdir "$files/x"
        ms tar -C "$files/x" -I 'zstd -d -T0' -xf "$files/tar.tar.zst" >>"$files/untarzstd"
        rm -rf "$files/x"
        ms "$bin/bench_Backup" check "$data" "$files/v1.dedata" >>"$files/check1"
        rm -rf "$data/Import/bench"
    done
    local b2 tz tg b1 c2 ux c1 m2 mc
    b2=$(median <"$files/backup2") tz=$(median <"$files/tarzstd") tg=$(median <"$files/targz")
    b1=$(median <"$files/backup1") c2=$(median <"$files/check2") ux=$(median <"$files/untarzstd")
    c1=$(median <"$files/check1")
    m2=$(sort -n "$files/rss-backup2" | tail -1) mc=$(sort -n "$files/rss-check2" | tail -1)
    local size
    size() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f MiB", b / 1048576 }'; }
    cat <<TABLE
## Backups

The last run on $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'), ${backup_rounds} rounds, of a data
backup of a ${mib} MiB user-data folder made once by \`bench_Backup make-data\` (the settings files;
logs 45 %, CSV attendance records 40 %, already-compressed pictures 15 %, in files of 1-8 MiB;
kept in \`build/bench-data/\`). Every round runs each command once in turn, each in a process of
its own with the page cache warm; the rows are medians of the whole processes. Our backup
writes a temporary file, flushes it to the disk and renames it; tar only writes. The check is the
restore's check of the file and its unpacking into the import folder, each file flushed to the
disk, against tar unpacking the same data. Targets: a backup at most 1.2× the multi-threaded
zstd tar and at least 3× faster than format 1; under 64 MiB over the idle process.

| figure | median | baseline | baseline median | ratio |
|---|---:|---|---:|---:|
| backup, format 2 (zstd, threads) | ${b2} ms | \`tar -I 'zstd -T0' -cf\` | ${tz} ms | $(ratio "$b2" "$tz")× |
| backup, format 2 | ${b2} ms | \`tar czf\` | ${tg} ms | $(ratio "$b2" "$tg")× |
| backup, format 1 (gzip, the earlier format) | ${b1} ms | format 2 | ${b2} ms | $(ratio "$b1" "$b2")× (format 2 faster) |
| check before a restore, format 2 | ${c2} ms | \`tar -I 'zstd -d -T0' -xf\` | ${ux} ms | $(ratio "$c2" "$ux")× |
| check before a restore, format 1 | ${c1} ms | format 2 | ${c2} ms | $(ratio "$c1" "$c2")× (format 2 faster) |

Peak memory over the idle process (the largest of the rounds): backup ${m2} MiB, check ${mc} MiB.
Sizes: format 2 $(size "$files/v2.dedata"), \`tar --zstd\` $(size "$files/tar.tar.zst"), format 1
$(size "$files/v1.dedata"), \`tar czf\` $(size "$files/tar.tar.gz").
TABLE
}

if [ "$mode" = backup ]; then
    section=$scratch/backup.md
    backup_figures | tee "$section"
    results=$root/bench/RESULTS.md
    # The other figures stay; the backup section is the file's last.
    { sed '/^## Backups$/,$d' "$results" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; echo; cat "$section"; } >"$scratch/results"
    cp "$scratch/results" "$results"
    exit 0
fi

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
    echo
    backup_figures
} >"$root/bench/RESULTS.md"
