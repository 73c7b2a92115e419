#!/usr/bin/env bash
# Renders every page of the configuration dialog, and its features, in both skins and both
# languages, offscreen, into one folder: <out>/<skin>-<language>-<page>.png (default out:
# build/screenshots). The pictures of managed settings need root (policy files are root's).
#   scripts/screenshots.sh [OUT_DIR]
#   scripts/screenshots.sh --docs     also refreshes the README's pictures in docs/
# SCALE=2 renders at 200 %. The settings root is a fresh one in a temporary folder, so the
# pictures show the defaults and never the operator's own settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
docs=false
if [ "${1:-}" = "--docs" ]; then
    docs=true
    shift
fi
out=${1:-$build/screenshots}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

home=$(mktemp -d)
# A private runtime folder (mktemp makes it 0700), so Qt does not warn about a missing one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$home" "$XDG_RUNTIME_DIR"' EXIT
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export QT_SCALE_FACTOR=${SCALE:-1}

# The pages this build has, as the shell names their navigation buttons.
mapfile -t pages < <("$build/bin/harrier-desk" --home "$home" --list-pages 2>"$home/err")
if [ "${#pages[@]}" -eq 0 ]; then
    cat "$home/err" >&2
    exit 1
fi
for skin in White DustyBlue; do
    for lang in En Cn; do
        for page in "${pages[@]}"; do
            file="$out/$skin-$lang-${page#btn}.png"
            if "$build/bin/harrier-desk" --home "$home" --skin "$skin" --lang "$lang" --page "$page" \
                --screenshot "$file" 2>"$home/err" >/dev/null; then
                if grep -q 'No page named' "$home/err"; then
                    rm -f "$file"
                else
                    echo "$file"
                fi
            else
                cat "$home/err" >&2
                exit 1
            fi
        done
    done
done

# The dialog's features (search, defaults, changes, history, managed settings) in each skin and
# language: <out>/<skin>-<language>-<feature>.png.
for skin in White DustyBlue; do
    for lang in En Cn; do
        "$build/bin/harrier-desk-feature-pictures" --skin "$skin" --lang "$lang" --out "$out" 2>"$home/err" ||
            { cat "$home/err" >&2; exit 1; }
    done
done

if $docs; then
    cp "$out/White-En-BasicSettings.png" "$root/docs/dialog-white.png"
    cp "$out/DustyBlue-En-Event.png" "$root/docs/dialog-dustyblue.png"
    cp "$out/White-Cn-BasicSettings.png" "$root/docs/page-chinese.png"
    echo "docs: dialog-white.png dialog-dustyblue.png page-chinese.png"
    for feature in search defaults changes history managed; do
        [ -f "$out/White-En-$feature.png" ] && cp "$out/White-En-$feature.png" "$root/docs/feature-$feature.png"
        [ -f "$out/DustyBlue-Cn-$feature.png" ] && cp "$out/DustyBlue-Cn-$feature.png" "$root/docs/feature-$feature-cn.png"
    done
    echo "docs: feature-*.png"
fi
