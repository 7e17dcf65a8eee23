#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and its tools need. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-positioning-dev qt6-httpserver-dev qt6-websockets-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
    qtkeychain-qt6-dev libsecret-1-0 libzxing-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
    clang libclang-rt-14-dev llvm valgrind python3
    dbus-daemon dbus-x11 gnome-keyring fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
