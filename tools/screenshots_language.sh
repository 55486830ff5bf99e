#!/usr/bin/env bash
# Screenshots of the language choice in the help menu, started in English and
# in Chinese: the menu open with the pointer on the other language, and the
# main screen after that language was picked. Writes
# docs/screenshots/{language-menu,language-picked}-<language>.png.
#   tools/screenshots_language.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 600

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-language-$language"
  shots_copy "$copy" "$title" "$language"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"

  # The help button, then the pointer on the language not shown.
  if [[ $language == English ]]; then other_y=120; else other_y=96; fi
  xdotool mousemove --window "$window" 928 24 click 1
  sleep 0.5
  xdotool mousemove --window "$window" 600 "$other_y"
  sleep 0.4
  import -window "$window" -crop 400x180+480+0 +repage "$out/language-menu-$language.png"

  xdotool click 1
  sleep 1
  xdotool mousemove --window "$window" 700 600
  sleep 0.4
  import -window "$window" "$out/language-picked-$language.png"

  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
done
echo "written: $out/{language-menu,language-picked}-*.png"
