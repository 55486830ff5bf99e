#!/usr/bin/env bash
# Screenshots of the button assignment page in English and Chinese: the key
# function panel with the mouse picture, and the assignment dialog on every
# kind of function (mouse, fire key and combination captured, media, macro,
# DPI and Windows, shortcut and gun). Runs the built program with a simulated
# mouse on its own Xvfb display; writes docs/screenshots/buttons-*-<language>.png.
#   tools/screenshots_buttons.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 300

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
# The dialog of button $1 opened anew (its sections at the top), then
# scrolled by $2 wheel steps.
reopen_scrolled() {
  click 695 139
  click 140 $((140 + 26 * ($1 - 1)))
  xdotool mousemove --window "$window" 500 400
  # One step at a time, each left to come to rest: the same distance every run.
  for (( step = 0; step < $2; ++step )); do
    xdotool click 5
    sleep 1.2
  done
}
dialog_shot() { import -window "$window" -crop 418x406+303+117 +repage "$out/buttons-dialog-$1-$language.png"; }

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-buttons-$language"
  shots_copy "$copy" "$title" "$language"
  # Two macros for the macro list.
  printf '\n[macro]\nmacroName=Reload, Burst fire\n' >> "$copy/modules/setting/name.bin"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"

  # The panel and the picture, button 3's tag under the pointer.
  xdotool mousemove --window "$window" 663 115
  sleep 0.5
  import -window "$window" -crop 728x480+16+80 +repage "$out/buttons-panel-$language.png"

  # Button 8: mouse functions; a fire key (F5) and a combination captured.
  click 140 322
  click 466 302
  xdotool key F5
  sleep 0.4
  click 507 411
  xdotool key ctrl+shift+a
  sleep 0.5
  dialog_shot mouse-fire-combination
  click 645 411

  # Media: one wheel step down, the grid open.
  reopen_scrolled 8 1
  click 388 412
  dialog_shot media
  # Macro: the list of macros open.
  reopen_scrolled 8 2
  click 418 414
  dialog_shot macro
  # At the end: a DPI function picked and the Windows functions open.
  reopen_scrolled 8 8
  click 525 280
  click 388 349
  dialog_shot dpi-windows
  # A shortcut picked from its grid, then a gun function.
  click 388 349
  click 388 422
  click 628 446
  click 459 493
  dialog_shot shortcut-gun
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/buttons-*.png
