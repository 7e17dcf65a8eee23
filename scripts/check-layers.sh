#!/usr/bin/env bash
# Fails when an include points up the layers:
#   platform (no widgets; platform/media too) <- net <- store <- screens <- shell
#   platform <- UI kit (platform/ui, platform/map, widgets) <- screens' base (screenbase) <- screens: the UI kit
#   knows no store and no server client
# when a screen reaches the shell instead of the navigator, when the map core opens a screen itself, and
# when an include is not named from src/.
# The build refuses the includes across libraries by itself (each library's include root); this check
# says why, and covers the rule inside one library (the map core and the screens share aw_screens).
# Usage: check-layers.sh [source dir]   (default: the project's src/)
set -uo pipefail
src="${1:-$(cd "$(dirname "$0")/../src" && pwd)}"
screens='vehicle|map|devices|commands|alerts|account|lock'
kit='widgets/|platform/ui/|platform/map/'
status=0

# forbid WHY PATTERN FILES...: reports every include of a header matching PATTERN in FILES.
forbid() {
    local why="$1" pattern="$2"; shift 2
    [ $# -gt 0 ] || return 0
    local hits
    hits=$(grep -nE "#include \"($pattern)" "$@" 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$why:"; echo "$hits" | sed "s#^$src/#  src/#"
        status=1
    fi
}
files() { find "$@" -maxdepth "${depth:-99}" \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null; }

mapfile -t platform < <(depth=1 files "$src/platform"; files "$src/platform/media")
mapfile -t net < <(files "$src/net")
mapfile -t store < <(files "$src/store")
mapfile -t uikit < <(files "$src/platform/ui" "$src/platform/map" "$src/widgets")
mapfile -t screenbase < <(files "$src/screenbase")
mapfile -t screenfiles < <(for d in ${screens//|/ }; do files "$src/$d"; done)
mapfile -t mapcore < <(files "$src/map")

forbid "the non-UI platform includes a layer above it" "net/|store/|screenbase/|app/|$kit|($screens)/" "${platform[@]}"
forbid "the server client includes a layer above it" "store/|screenbase/|app/|$kit|($screens)/" "${net[@]}"
forbid "the store includes a UI or screen header" "screenbase/|app/|$kit|($screens)/" "${store[@]}"
forbid "the UI kit includes a screen or the shell" "screenbase/|app/|($screens)/" "${uikit[@]}"
forbid "the UI kit includes the store or the server client" "store/|net/" "${uikit[@]}"
forbid "the screens' base includes a screen or the shell" "app/|($screens)/" "${screenbase[@]}"
forbid "a screen includes the shell" "app/" "${screenfiles[@]}"
# The map core may use a screen folder's rules, not its screens (they end in Controller or VC).
forbid "the map core includes a screen" "($screens)/[A-Za-z]*(Controller|VC)\\.h" "${mapcore[@]}"
# An include names its header from src/: a header found beside the including file (in a subfolder of
# its folder, or through "../") would bypass the library's include root and the rules above.
relative=$(grep -rnE --include='*.h' --include='*.cpp' '^#include "' "$src" | while IFS=: read -r file line text; do
    header="${text#*\"}"; header="${header%%\"*}"
    [ -e "${file%/*}/$header" ] && echo "  ${file#"$src"/}:$line:$text"
done)
if [ -n "$relative" ]; then
    echo "an include names its header from its own folder, not from src/:"; echo "$relative"
    status=1
fi
[ $status -eq 0 ] && echo "layers: ok"
exit $status
