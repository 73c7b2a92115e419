#!/usr/bin/env bash
# Counts the instructions one dialog open costs (construct, load, show, first paint), here and at
# an earlier commit, with callgrind. Unlike the times of scripts/bench.sh, the count does not move
# with the machine's load or clock, so a change of a few per cent shows.
#   scripts/bench-open-cost.sh [base-commit] [rounds]   (default: the first parent, 12 rounds)
# Needs valgrind (apt-get install valgrind). The base is built in a worktree under build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
base=$(git -C "$root" rev-parse --short "${1:-HEAD^}")
rounds=${2:-12}
command -v valgrind >/dev/null || { echo "valgrind is needed: apt-get install valgrind" >&2; exit 2; }

TARGETS=bench_SystemConfig "$root/scripts/build.sh" >/dev/null
tree=$build/open-cost-base
if [ "$(git -C "$tree" rev-parse --short HEAD 2>/dev/null)" != "$base" ]; then
    git -C "$root" worktree remove --force "$tree" 2>/dev/null || rm -rf "$tree"
    git -C "$root" worktree add --detach "$tree" "$base" >/dev/null 2>&1
fi
BUILD_DIR=$tree/build TARGETS=bench_SystemConfig "$tree/scripts/build.sh" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Prints the instructions per open of one bench binary.
count() {
    local bin=$1 name=$2 pattern
    # Older benches timed the open in the fourth lambda of their in-process run.
    if nm -C "$bin" | grep -q 'OpenNewDialog()'; then
        pattern='*OpenNewDialog()'
    else
        pattern='*nInProcess*lambda()#4}>::_M_invoke*'
    fi
    local home=$scratch/$name
    mkdir -p "$home"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=$pattern" \
        --callgrind-out-file="$scratch/$name.out" "$bin" open "$rounds" >/dev/null 2>"$scratch/$name.log"
    # The summary line holds the instructions collected; each measured round opens one dialog.
    awk -v opens=$((rounds + 1)) '/^summary:/ { printf "%.2f", $2 / opens / 1e6 }' "$scratch/$name.out"
}

now=$(count "$build/bin/bench_SystemConfig" now)
before=$(count "$tree/build/bin/bench_SystemConfig" base)
printf 'open (construct, load, show, first paint), instructions per dialog\n'
printf '  %-12s %8s M\n  %-12s %8s M\n' "base $base" "$before" "now" "$now"
awk -v a="$before" -v b="$now" 'BEGIN { printf "  change       %+7.1f %%\n", (b - a) / a * 100 }'
