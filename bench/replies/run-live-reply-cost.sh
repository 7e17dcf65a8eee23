#!/usr/bin/env bash
# Runs bench/replies/live-reply-cost.py under a private D-Bus session with an unlocked keyring
# (where the stored password lives), against BUILD_DIR (default build-release). The keyring, the
# runtime folder and the bench's own temporary folders are private to the run and removed after it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
private="$(mktemp -d)"
trap 'rm -rf "$private"' EXIT
export XDG_RUNTIME_DIR="$private/runtime" XDG_DATA_HOME="$private/data" TMPDIR="$private/tmp"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$TMPDIR"
dbus-run-session -- bash -c '
    echo -n bench-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    python3 "$0/bench/replies/live-reply-cost.py" "$1"
' "$root" "$build"
