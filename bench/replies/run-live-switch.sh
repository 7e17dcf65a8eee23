#!/usr/bin/env bash
# Runs bench/replies/live-switch.py against BUILD_DIR (default build-release) with private runtime
# and data folders, removed afterwards. The client keeps its secrets in memory: no keyring is used.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
export XDG_RUNTIME_DIR="$(mktemp -d)" XDG_DATA_HOME="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"' EXIT
python3 "$root/bench/replies/live-switch.py" "$build"
