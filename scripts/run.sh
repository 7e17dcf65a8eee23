#!/usr/bin/env bash
# Installs, builds, starts the local tracking server with its demo world and opens the client on it.
# Extra arguments go to the client (for example --server URL to use another tracking server).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
port="${AUTOWATCH_PORT:-8080}"
# The server pushes the alerts its demo world raises to the client's push socket.
push_socket="${AUTOWATCH_PUSH_SOCKET:-autowatch-push}"

bash "$root/scripts/build.sh"

# The phone's position on the desktop: a walk near the demo car that the server writes as an NMEA
# log and the client replays in real time, so find car plans a route offline.
walk="$(mktemp --suffix=.nmea)"
"$build_dir/tools/autowatch-server" --port "$port" --nmea-walk "$walk" --push-socket "$push_socket" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -f "$walk"' EXIT
sleep 1

# The local server is also the demo's map back end (tiles, addresses, routes, panoramas), so the demo
# runs offline.
map="http://127.0.0.1:$port/map"
"$build_dir/src/autowatch" --server "http://127.0.0.1:$port/api" --push-socket "$push_socket" \
    --map-tiles "$map/tiles/{type}/{z}/{x}/{y}{r}.png" --geocoding-url "$map/reverse" \
    --routing-url "$map/route/v1/driving" --panorama-url "$map/panorama" --position-nmea "$walk" "$@"
