#!/usr/bin/env bash
# Builds the Release tree and runs the start-up, memory and main-thread measurements under a
# private D-Bus session with an unlocked keyring (where the stored password lives).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
BUILD_TYPE=Release BUILD_DIR="$build" bash "$root/scripts/build.sh"
export XDG_RUNTIME_DIR="$(mktemp -d)" XDG_DATA_HOME="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"' EXIT
dbus-run-session -- bash -c '
    echo -n bench-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    python3 "$0/bench/coldstart.py" "$1"
    QT_QPA_PLATFORM=offscreen "$1/bench/stall-probe" 2>/dev/null
' "$root" "$build"
