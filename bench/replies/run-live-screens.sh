#!/usr/bin/env bash
# Runs bench/replies/live-screens.py against BUILD_DIR (default build-release) with private runtime,
# data and temporary folders, removed afterwards; extra arguments go to it (a case filter). The
# client keeps its secrets in memory: no keyring is used. With BENCH_DISPLAY=:N the client runs on a
# real X server started there for the run (Xvfb), else offscreen; BENCH_PUSH_SOCKET names its push
# socket; BENCH_LOAD=N keeps N busy loops running beside it, for figures on a loaded machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
private="$(mktemp -d)"
xvfb=""
loads=()
cleanup() {
    for pid in "${loads[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$private"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$private/runtime" XDG_DATA_HOME="$private/data" TMPDIR="$private/tmp"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$TMPDIR"
if [ -n "${BENCH_DISPLAY:-}" ]; then
    # Xvfb writes the display number to the given descriptor once it accepts clients.
    mkfifo "$private/x-ready"
    Xvfb "$BENCH_DISPLAY" -screen 0 800x900x24 -nolisten tcp -displayfd 3 3>"$private/x-ready" 2>/dev/null &
    xvfb=$!
    read -r shown <"$private/x-ready" || { echo "Xvfb did not start on $BENCH_DISPLAY" >&2; exit 1; }
    export DISPLAY=":$shown" QT_QPA_PLATFORM=xcb
fi
for _ in $(seq "${BENCH_LOAD:-0}"); do
    (while :; do :; done) &
    loads+=($!)
done
python3 "$root/bench/replies/live-screens.py" "$build" "$@"
