#!/bin/sh
# Runs a test on a desktop of its own: an X server (Xvfb) with a window manager (openbox), on
# Qt's xcb platform, so focus, activation, modality and closing by the title bar behave as on an
# operator's screen. Both end with the test. Exits 77 (skipped) when one of them, or wmctrl and
# xdotool which the tests use to reach the window manager and the keyboard, is not installed.
set -u
for program in Xvfb openbox wmctrl xdotool; do
    if ! command -v "$program" >/dev/null 2>&1; then
        echo "on-desktop: $program is not installed (scripts/install-deps.sh brings it)" >&2
        exit 77
    fi
done
work=$(mktemp -d)
server=
manager=
cleanup() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Waits (up to 30 s) until the file is not empty, as long as the process lives.
wait_for() {
    tries=300
    while [ ! -s "$1" ]; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ] || ! kill -0 "$2" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
}

# The server picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
if ! wait_for "$work/display" "$server"; then
    echo "on-desktop: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "sh -c 'echo up >$work/managing'" >"$work/openbox.log" 2>&1 &
manager=$!
if ! wait_for "$work/managing" "$manager"; then
    echo "on-desktop: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb HARRIER_ON_DESKTOP=1
export XDG_RUNTIME_DIR="$work"
"$@"
