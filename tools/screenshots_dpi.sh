#!/usr/bin/env bash
# Screenshots of the DPI page (its colour pop-up open on stage 3) and of the
# system-settings window, in English and Chinese. Runs the built program with
# a simulated mouse on its own Xvfb display and writes
# docs/screenshots/dpi-page-<language>.png and system-settings-<language>.png.
#   tools/screenshots_dpi.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=$top/docs/screenshots
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((300 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
# System settings stay in the program's memory, away from any desktop.
export GSETTINGS_BACKEND=memory
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

for language in English ChineseSimplified; do
  copy=$work/$language
  mkdir -p "$copy"
  cp "$build/marlo" "$copy/"
  cp -r "$build/modules" "$copy/"
  title="marlo-shot-dpi-$language"
  sed -i "s/^language=.*/language=$language/; s/^name=.*/name=$title/" "$copy/modules/setting/apConfig.bin"
  sed -i "s/^currentDpiCount=.*/currentDpiCount=6/" "$copy/modules/setting/p1.bin"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [[ -n "$window" ]] && break
    sleep 0.1
  done
  # The start-up picture shows for a second; let the working screen settle.
  sleep 2.5
  # Stage 3's colour block (six stages: columns 36 wide from x 776).
  xdotool mousemove --window "$window" 866 302 click 1
  sleep 0.5
  import -window "$window" -crop 256x288+760+48 +repage "$out/dpi-page-$language.png"
  # The system-settings button of the left column.
  xdotool mousemove --window "$window" 140 522 click 1
  sleep 0.8
  import -window "$window" -crop 432x328+296+156 +repage "$out/system-settings-$language.png"
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/dpi-page-*.png "$out"/system-settings-*.png
