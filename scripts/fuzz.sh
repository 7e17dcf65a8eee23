#!/usr/bin/env bash
# Builds the reply fuzz target with clang (build-fuzz/, or $FUZZ_DIR) and runs it for FUZZ_SECONDS
# (default 60) over a seed corpus made from the local tracking server's answers. Needs the main build
# ($BUILD_DIR, default build/) for the corpus tool. A crash or a broken check fails the script and
# prints the input. FUZZ_COVERAGE=1 instead runs the corpus once and reports the mapper's coverage.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
fuzz_dir="${FUZZ_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed; reply fuzzing skipped"
    exit 0
fi

coverage="${FUZZ_COVERAGE:-0}"
cmake -S "$root/tests/fuzz" -B "$fuzz_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DFUZZ_COVERAGE="$([ "$coverage" = 1 ] && echo ON || echo OFF)" \
    -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-ON}" >/dev/null
cmake --build "$fuzz_dir"

seeds="$fuzz_dir/seeds"
corpus="$fuzz_dir/corpus"     # what the fuzzer finds; kept between runs on one machine
artifacts="$fuzz_dir/artifacts"
rm -rf "$seeds" "$artifacts"
mkdir -p "$corpus" "$artifacts"
QT_QPA_PLATFORM=offscreen "$build_dir/tools/fuzz-corpus" --out "$seeds" --dict "$fuzz_dir/replies.dict"

if [ "$coverage" = 1 ]; then
    LLVM_PROFILE_FILE="$fuzz_dir/replies.profraw" "$fuzz_dir/reply_fuzzer" -runs=0 "$seeds" "$corpus" \
        >"$fuzz_dir/coverage.log" 2>&1
    llvm-profdata merge -sparse "$fuzz_dir/replies.profraw" -o "$fuzz_dir/replies.profdata"
    llvm-cov report "$fuzz_dir/reply_fuzzer" -instr-profile="$fuzz_dir/replies.profdata" \
        "$root/src/net/JsonMapper.cpp" "$root/src/net/JsonMapper.h" \
        "$root/src/net/JsonByteScanner.cpp" "$root/src/net/JsonByteScanner.h"
    exit 0
fi

log="$fuzz_dir/fuzz.log"
status=0
"$fuzz_dir/reply_fuzzer" "$corpus" "$seeds" -dict="$fuzz_dir/replies.dict" -max_total_time="$seconds" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
grep -E '^(INFO: Loaded|INFO: seed corpus|#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added|stat::peak_rss_mb)' \
    "$log" || true
if [ "$status" -ne 0 ]; then
    echo "fuzz: the reply fuzzer failed (exit $status); its report:"
    grep -v -E '^#[0-9]+ +(NEW|REDUCE|pulse|INITED)' "$log" | tail -n 60
    for input in "$artifacts"/*; do
        [ -e "$input" ] || continue
        echo "fuzz: failing input $input ($(stat -c %s "$input") bytes; the first byte picks the reply type):"
        od -A d -t x1z -v "$input" | head -n 64
    done
    exit 1
fi
echo "fuzz: reply fuzzing passed ($seconds s)"
