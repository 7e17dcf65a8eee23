#!/usr/bin/env bash
# Runs bench/replies/live-reply-cost.py under a private D-Bus session with an unlocked keyring
# (where the stored password lives), against BUILD_DIR (default build-release).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- bash -c '
    echo -n bench-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    python3 "$0/bench/replies/live-reply-cost.py" "$1"
' "$root" "$build"
