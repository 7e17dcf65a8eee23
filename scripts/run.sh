#!/usr/bin/env bash
# Installs, builds, starts the local tracking server with its demo world and opens the client on it.
# Extra arguments go to the client (for example --server URL to use another tracking server).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
port="${AUTOWATCH_PORT:-8080}"
# The server pushes the alerts its demo world raises to the client's push socket.
push_socket="${AUTOWATCH_PUSH_SOCKET:-autowatch-push}"
# How long the server may take to listen; far longer than it needs even on a loaded machine.
server_wait="${AUTOWATCH_SERVER_WAIT:-60}"

bash "$root/scripts/build.sh"

# The phone's position on the desktop: a walk near the demo car that the server writes as an NMEA
# log and the client replays in real time, so find car plans a route offline.
walk="$(mktemp --suffix=.nmea)"
coproc server { exec "$build_dir/tools/autowatch-server" --port "$port" --nmea-walk "$walk" --push-socket "$push_socket"; }
server_pid=$server_PID
# A copy of the server's output end: the coprocess's own is closed in subshells, the log reader's too.
exec {server_out}<&"${server[0]}"
trap 'kill "$server_pid" 2>/dev/null || true; rm -f "$walk"' EXIT

# The client starts once the server says it listens, which it does only after the walk is written.
deadline=$((SECONDS + server_wait))
listening=false
while ((SECONDS < deadline)) && IFS= read -r -t $((deadline - SECONDS)) -u "$server_out" line; do
    printf '%s\n' "$line"
    if [[ $line == "autowatch-server listening on "* ]]; then
        listening=true
        break
    fi
done
if [[ $listening != true ]]; then
    if kill -0 "$server_pid" 2>/dev/null; then
        echo "run.sh: the tracking server did not listen on 127.0.0.1:$port within $server_wait s" \
            "(AUTOWATCH_SERVER_WAIT sets the limit)" >&2
    else
        echo "run.sh: the tracking server ended before it listened on 127.0.0.1:$port (see its message above)" >&2
    fi
    exit 1
fi
# The server's request log goes on to the terminal; unread, its pipe would fill and stop the server.
cat <&"$server_out" &

# The local server is also the demo's map back end (tiles, addresses, routes, panoramas), so the demo
# runs offline.
map="http://127.0.0.1:$port/map"
"$build_dir/src/autowatch" --server "http://127.0.0.1:$port/api" --push-socket "$push_socket" \
    --map-tiles "$map/tiles/{type}/{z}/{x}/{y}{r}.png" --geocoding-url "$map/reverse" \
    --routing-url "$map/route/v1/driving" --panorama-url "$map/panorama" --position-nmea "$walk" "$@"
