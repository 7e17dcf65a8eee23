#!/bin/sh
# Regenerates resources/images from make_art.py; render.cpp rasterises the PNG-named images.
set -e
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
g++ -std=c++20 -fPIC -O1 -o "$work/render" "$here/render.cpp" $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
python3 "$here/make_art.py" "$repo" "$work"
python3 "$here/make_account_art.py" "$repo"
python3 "$here/map_art.py" "$repo" "$work/render"
mkdir -p "$repo/resources/images/ProgressHUD.bundle"
while IFS="$(printf '\t')" read -r source target width height; do
    QT_QPA_PLATFORM=offscreen "$work/render" png "$source" "$target" "$width" "$height"
done < "$work/pngs.txt"
