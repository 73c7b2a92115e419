# Sourced by the scripts that start the client: a session without a usable runtime folder
# (a console or CI login) gets a private one for this run (XDG_RUNTIME_DIR, 0700, removed at
# the end), as a desktop login gives, so Qt has no reason to warn about it.
runtime_usable() {
    [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ] && [ -O "$XDG_RUNTIME_DIR" ] &&
        [ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ]
}
if ! runtime_usable; then
    XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/harrier-desk-runtime.XXXXXX")
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    # shellcheck disable=SC2064
    trap "rm -rf '$XDG_RUNTIME_DIR'" EXIT
fi
unset -f runtime_usable
