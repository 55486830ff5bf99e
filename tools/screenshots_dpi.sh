#!/usr/bin/env bash
# Screenshots of the DPI page (its colour pop-up open on stage 3) and of the
# system-settings window, in English and Chinese. Runs the built program with
# a simulated mouse on its own Xvfb display and writes
# docs/screenshots/dpi-page-<language>.png and system-settings-<language>.png.
#   tools/screenshots_dpi.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 300

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-dpi-$language"
  shots_copy "$copy" "$title" "$language"
  sed -i "s/^currentDpiCount=.*/currentDpiCount=6/" "$copy/modules/setting/p1.bin"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"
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
