#!/usr/bin/env bash
# Installs, builds and runs every test headless. The real keychain backend is exercised under a
# private D-Bus session with a freshly unlocked gnome-keyring.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
# The tests run on the build that scripts/build.sh (and so scripts/run.sh) makes, configured the same
# way, so running one command after the other compiles nothing.
bash "$root/scripts/build.sh"

# The reply fuzzer for a bounded time (FUZZ_SECONDS, default 60) over the local server's answers; it
# runs first so that the test summary closes the log, and its failure fails the run after the tests.
fuzz_status=0
BUILD_DIR="$build_dir" bash "$root/scripts/fuzz.sh" || fuzz_status=$?

export QT_QPA_PLATFORM=offscreen
# In a -DSANITIZE=ON build: the shared objects live for the whole process by design, so leak
# reports at exit are noise; address and undefined-behaviour errors fail the tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
# The build already stops at the first undefined-behaviour report; this keeps it so for code built
# without -fno-sanitize-recover, and prints where it happened.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
XDG_RUNTIME_DIR="$(mktemp -d)"
XDG_DATA_HOME="$(mktemp -d)"   # a fresh keyring each run; a stale one with another password breaks it
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR XDG_DATA_HOME
trap 'rm -rf "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"' EXIT

dbus-run-session -- bash -c '
    echo -n ci-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    ctest --test-dir "$0" --output-on-failure -j"$(nproc)"
' "$build_dir"
exit "$fuzz_status"
