#!/usr/bin/env bash
# Instructions (callgrind) of parse + mapping against a bare JSON parse of the same reply, per reply.
#   bench/mapping-instructions.sh [path/to/benchmarks]   (default: build-release/bench/benchmarks)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${1:-$root/build-release/bench/benchmarks}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$bench" --instructions 2>"$out/valgrind.log" \
    || { cat "$out/valgrind.log"; exit 1; }

# Each client-request dump names its measure; its totals are three rounds.
declare -A ir
for dump in "$out"/callgrind.out.*; do
    name="$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")"
    total="$(sed -n 's/^totals: //p' "$dump")"
    [ -n "$name" ] && ir[$name]=$((total / 3))
done

printf '%-12s %16s %20s %7s  (aim: below 1.0)\n' measure client "floor (bare parse)" ratio
for reply in TrackByTime CarList; do
    client=${ir[${reply}_ParseAndMap]}
    floor=${ir[${reply}_BareParse]}
    awk -v r="$reply" -v c="$client" -v f="$floor" 'BEGIN { printf "%-12s %16d %20d %6.2fx\n", r, c, f, c / f }'
done
