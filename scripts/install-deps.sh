#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Harrier-Desk need.
# Idempotent: packages already present are left alone. Runs as root without prompts
# (or through sudo when it is available).
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qtbase5-dev qtbase5-dev-tools qttools5-dev-tools qttools5-dev qttranslations5-l10n
    qtmultimedia5-dev libqt5multimedia5-plugins libqt5svg5
    libgl-dev fonts-wqy-microhei
    p7zip-full python3
    libcurl4-openssl-dev qtkeychain-qt5-dev libarchive-dev zlib1g-dev libsodium-dev libzstd-dev zstd libssl-dev
    python3-aiosmtpd openssl ca-certificates dbus gnome-keyring
    libglib2.0-bin
    clang libclang-rt-14-dev
    xvfb openbox wmctrl xdotool
    python3-jsonschema libxml2-utils ansible
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null 2>&1; then
    run=(sudo -n)
else
    echo "install-deps: need root to install: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
