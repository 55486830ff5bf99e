#!/usr/bin/env bash
# Draws the tray icon, modules/img/logo.png, and the desktop icon's PNG sizes
# in packaging/icons/: a mouse outline on a dark rounded tile with the
# scene's accent colour (packaging/icons/marlo.svg holds the same shapes).
# Run after changing the drawing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 256x256 xc:none \
  -fill '#1b1d22' -stroke '#30333b' -strokewidth 6 -draw 'roundrectangle 8,8 248,248 48,48' \
  -fill none -stroke '#e6e6e6' -strokewidth 14 -draw 'roundrectangle 78,40 178,216 50,50' \
  -stroke '#e6e6e6' -strokewidth 10 -draw 'line 128,40 128,104' \
  -stroke '#e6e6e6' -strokewidth 10 -draw 'line 82,104 174,104' \
  -stroke none -fill '#ff3030' -draw 'roundrectangle 118,60 138,92 8,8' \
  "$tmp/logo.png"
for s in 16 24 32 48 64 128 256; do convert "$tmp/logo.png" -resize ${s}x${s} "$tmp/logo-$s.png"; done
# The tray shows 16 to 48 pixels: one small PNG is all the program decodes.
convert "$tmp/logo-48.png" -strip "$top/modules/img/logo.png"
for s in 16 24 32 48 64 128 256; do
  cp "$tmp/logo-$s.png" "$top/packaging/icons/marlo-$s.png"
done
