#!/usr/bin/env bash
# Screenshots of the button assignment page in English and Chinese: the key
# function panel with the mouse picture, and the assignment dialog on each
# kind of function. Runs the built program with a simulated mouse on its own
# Xvfb display and writes docs/screenshots/buttons-*-<language>.png.
#   tools/screenshots_buttons.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=$top/docs/screenshots
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

display=${SHOT_DISPLAY:-:$((300 + RANDOM % 100))}
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
export GSETTINGS_BACKEND=memory
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
# Scrolls the dialog's sections by wheel steps (negative: up).
scroll() {
  local button=5 steps=$1
  (( steps < 0 )) && button=4 steps=$(( -steps ))
  xdotool mousemove --window "$window" 500 400 click --repeat "$steps" --delay 40 "$button"
  sleep 0.8
}
dialog() { import -window "$window" -crop 418x406+303+117 +repage "$out/buttons-dialog-$1-$language.png"; }

for language in English ChineseSimplified; do
  copy=$work/$language
  mkdir -p "$copy"
  cp "$build/marlo" "$copy/"
  cp -r "$build/modules" "$copy/"
  title="marlo-shot-buttons-$language"
  sed -i "s/^language=.*/language=$language/; s/^name=.*/name=$title/" "$copy/modules/setting/apConfig.bin"
  # A macro to bind, and button 3 bound to it.
  printf '[General]\nmacro=Reload\nrepeat=1\n' > "$copy/modules/macro/Reload.bin"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [[ -n "$window" ]] && break
    sleep 0.1
  done
  sleep 2.5

  # The panel and the picture, button 3's tag under the pointer.
  xdotool mousemove --window "$window" 663 115
  sleep 0.4
  import -window "$window" -crop 740x560+16+80 +repage "$out/buttons-panel-$language.png"

  # Button 8: mouse functions, then a fire key and a combination captured.
  click 140 322
  dialog mouse
  click 466 302
  xdotool key F5
  sleep 0.4
  click 507 411
  xdotool key ctrl+shift+a
  sleep 0.4
  dialog fire-combination
  click 672 411

  # Media, macro and DPI functions, each with its list open.
  scroll 6
  SHOTS_PAUSE=1
  import -window "$window" "$work/probe-$language.png"
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/buttons-*.png
