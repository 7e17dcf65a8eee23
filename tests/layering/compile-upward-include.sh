#!/usr/bin/env bash
# The compiler itself refuses an include that points up the layers: with a library's own include
# paths (one a line in INCLUDES_DIR/<library>.includes, written by the build) a header of a library
# above it is not found. Each row runs the compile's first step, the preprocessor that finds the
# headers, on a file holding only that include: a "refused" header must be missing, an "allowed" one
# must pass with the same paths, so that a refusal comes from the layering and not a broken command.
# Usage: compile-upward-include.sh COMPILER INCLUDES_DIR
set -u
cxx="$1"
includes="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

compile() { # library header: the compiler's output and status
    local flags
    mapfile -t flags < <(awk '!seen[$0]++ { print "-I" $0 }' "$includes/$1.includes")
    printf '#include "%s"\n' "$2" >"$work/planted.cpp"
    "$cxx" -std=c++20 -E -o /dev/null "${flags[@]}" "$work/planted.cpp" 2>&1
}

while read -r library verdict header; do
    [ -n "$library" ] || continue
    [ -f "$includes/$library.includes" ] || { echo "no include paths for $library"; exit 1; }
    output="$(compile "$library" "$header")"
    compiled=$?
    if [ "$verdict" = allowed ] && [ $compiled -ne 0 ]; then
        echo "$library cannot include $header:"; echo "$output"; status=1
    elif [ "$verdict" = refused ] && [ $compiled -eq 0 ]; then
        echo "$library may include $header"; status=1
    elif [ "$verdict" = refused ] && ! grep -qE "$header.*(No such file|not found)" <<<"$output"; then
        echo "$library including $header failed for another reason:"; echo "$output"; status=1
    fi
done <<'TABLE'
aw_platform   allowed platform/Scheduler.h
aw_platform   refused platform/ui/IndexPath.h
aw_platform   refused platform/media/MediaPlugin.h
aw_platform   refused net/ApiFailure.h
aw_media      allowed platform/MediaModule.h
aw_media      refused platform/Scheduler.h
aw_media      refused platform/ui/Camera.h
aw_net        allowed platform/Scheduler.h
aw_net        refused store/StorageKeys.h
aw_store      allowed net/ApiFailure.h
aw_store      refused widgets/JRHUDManager.h
aw_store      refused platform/ui/IndexPath.h
aw_ui         allowed platform/Scheduler.h
aw_ui         refused store/StorageKeys.h
aw_ui         refused net/ApiFailure.h
aw_screenbase allowed platform/ui/IndexPath.h
aw_screenbase refused store/StorageKeys.h
aw_screenbase refused vehicle/MapButtons.h
aw_screenbase refused app/AppDelegate.h
aw_screens    allowed screenbase/AppNavigator.h
aw_screens    allowed store/StorageKeys.h
aw_screens    refused app/AppDelegate.h
aw_screens    refused app/LoginViewController.h
aw_app        allowed vehicle/MapButtons.h
TABLE
[ $status -eq 0 ] && echo "upward includes do not compile"
exit $status
