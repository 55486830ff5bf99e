#!/usr/bin/env bash
# Screenshots of the macro editor: a recorded macro selected, and the same
# with its action menu open, in English and Chinese. Runs the built program
# with a simulated mouse on its own Xvfb display, records the macro from keys
# typed into another X client (xmessage) and writes
# docs/screenshots/macro-editor-<language>.png and
# docs/screenshots/macro-editor-menu-<language>.png (the editor box).
#   tools/screenshots_macros.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
trap 'kill ${other_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
shots_display 200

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
  title="marlo-shot-macro-$language"
  shots_copy "$copy" "$title" "$language"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"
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
