#!/bin/sh
# Runs a command with a session bus and an unlocked GNOME keyring of its own, which
# disappear with it.
set -e
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
mkdir -p "$HOME/.cache" "${XDG_DATA_HOME:-$HOME/.local/share}/keyrings"
export XDG_RUNTIME_DIR="$runtime"
dbus-run-session -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh "$@"
