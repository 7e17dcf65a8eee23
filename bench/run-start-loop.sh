#!/usr/bin/env bash
# Starts the Release client STARTS times (default 200) with a stored login under Xvfb and fails if any
# start hangs (bench/startup/start-loop.py). Runs under a private D-Bus session with an unlocked
# keyring, where the stored password lives; the keyring, the runtime and temporary folders are private
# to the run and removed after it. Too long for the test suite: a start takes about a second.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
BUILD_TYPE=Release BUILD_DIR="$build" bash "$root/scripts/build.sh"
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install xvfb" >&2; exit 1; }
private="$(mktemp -d)"
trap 'rm -rf "$private"' EXIT
export XDG_RUNTIME_DIR="$private/runtime" XDG_DATA_HOME="$private/data" TMPDIR="$private/tmp"
export HANG_DIR="${HANG_DIR:-$PWD}"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$TMPDIR"
dbus-run-session -- bash -c '
    echo -n bench-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    python3 "$0/bench/startup/start-loop.py" "$1"
' "$root" "$build"
