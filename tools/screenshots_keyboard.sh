#!/usr/bin/env bash
# Screenshots of the keyboard focus ring, in English and Chinese, reached by
# keys only: on the main screen (a key row), on the profile page (its Delete
# button), on the factory-reset question (its OK button) and in the macro
# editor (its name list, after a click on New). Writes
# docs/screenshots/focus-{main,profile,reset,macro}-<language>.png.
#   tools/screenshots_keyboard.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 600

keys() { for k in "$@"; do xdotool key "$k"; sleep 0.12; done; sleep 0.5; }
tabs() { for _ in $(seq "$1"); do xdotool key Tab; sleep 0.08; done; sleep 0.5; }

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-keyboard-$language"
  shots_copy "$copy" "$title" "$language"
  printf '[profile]\nprofileName=Standard0, Tactical1, Sniper2\n' > "$copy/modules/setting/name.bin"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"
  # The keys go to the window under the pointer; the pointer rests on
  # nothing that lights up.
  xdotool mousemove --window "$window" 600 600
  sleep 0.3

  # Top bar (profile list, help, minimise, close), restore, rows 1 and 2.
  tabs 7
  import -window "$window" "$out/focus-main-$language.png"

  # Shift+Tab round to Config (the third stop from the end), Enter; Tab to
  # Delete (the list's row in use, New, Import, Delete).
  keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  keys Return
  tabs 4
  import -window "$window" -crop 431x304+296+168 +repage "$out/focus-profile-$language.png"
  keys Escape

  # Shift+Tab from Config to Reset is Tab once; Enter; the question holds the
  # focus, Tab reaches Cancel, then OK.
  keys Tab Return
  tabs 2
  import -window "$window" -crop 443x146+290+247 +repage "$out/focus-reset-$language.png"
  keys Escape

  # The macro editor opened and a macro made by the pointer; Tab reaches the
  # name list and Down selects its first macro.
  xdotool mousemove --window "$window" 140 402 click 1; sleep 0.6
  xdotool mousemove --window "$window" 247 516 click 1; sleep 0.6
  xdotool mousemove --window "$window" 600 600
  tabs 1
  keys Down
  import -window "$window" -crop 656x464+184+88 +repage "$out/focus-macro-$language.png"
  keys Escape

  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
done
echo "written: $out/focus-{main,profile,reset,macro}-*.png"
