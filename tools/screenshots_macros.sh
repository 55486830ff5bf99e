#!/usr/bin/env bash
# Screenshots of the macro editor: a recorded macro selected, and the same
# with its action menu open, in English and Chinese. Runs the built program
# with a simulated mouse on its own Xvfb display, records the macro from keys
# typed into another X client (xmessage) and writes
# docs/screenshots/macro-editor-<language>.png and
# docs/screenshots/macro-editor-menu-<language>.png (the editor box).
#   tools/screenshots_macros.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=$top/docs/screenshots
work=$(mktemp -d)
trap 'kill ${other_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

xmessage -geometry 200x60+1060+700 -title other-client "other client" &
other_pid=$!
other=
for _ in $(seq 50); do
  other=$(xdotool search --name '^other-client$' 2>/dev/null | head -1) && [[ -n "$other" ]] && break
  sleep 0.1
done

# Window positions: the editor's entry, New, the delay box, the record
# button, the fourth action row, the editor box itself.
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; sleep 0.4; }

for language in English ChineseSimplified; do
  copy=$work/$language
  mkdir -p "$copy"
  cp "$build/marlo" "$copy/"
  cp -r "$build/modules" "$copy/"
  title="marlo-shot-macro-$language"
  sed -i "s/^language=.*/language=$language/; s/^name=.*/name=$title/" "$copy/modules/setting/apConfig.bin"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [[ -n "$window" ]] && break
    sleep 0.1
  done
  # The start-up picture shows for a second; let the working screen settle.
  sleep 2.5
  click 140 402           # Macro Editor
  click 247 516           # New
  click 805 515           # record with delays
  click 451 516           # Start Record
  xdotool mousemove 1150 730
  xdotool windowfocus --sync "$other"
  for key in shift+h e l l o Return; do
    xdotool key --delay 90 "$key"
    sleep 0.15
  done
  click 451 516           # Stop Record
  xdotool mousemove 700 470
  sleep 0.3
  import -window "$window" -crop 640x448+192+96 +repage "$out/macro-editor-$language.png"
  click 520 264 3         # the action menu on the fourth action
  import -window "$window" -crop 640x448+192+96 +repage "$out/macro-editor-menu-$language.png"
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/macro-editor-*.png
