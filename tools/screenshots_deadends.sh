#!/usr/bin/env bash
# Screenshots of what a click that cannot act, or would destroy something,
# shows instead, in English and Chinese: the question before a profile and a
# macro are deleted, the notice beside the protected left button, and the
# help page in the program's own window on a desktop without xdg-open. Writes
# docs/screenshots/{delete-question-profile,delete-question-macro,left-key-notice,help-window}-<language>.png.
#   tools/screenshots_deadends.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 500

# The PATH without the folders that hold a program to open pages.
bare=
IFS=: read -ra folders <<< "$PATH"
for folder in "${folders[@]}"; do
  found=
  for tool in xdg-open gio gnome-open kfmclient firefox google-chrome; do
    [[ -x "$folder/$tool" ]] && found=1
  done
  [[ -z "$found" ]] && bare=${bare:+$bare:}$folder
done

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.6; }

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-deadends-$language"
  shots_copy "$copy" "$title" "$language"
  printf '[profile]\nprofileName=Standard0, Tactical1, Sniper2\n' > "$copy/modules/setting/name.bin"
  BROWSER= PATH=$bare "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"

  # Config, the second profile, Delete.
  click 808 620
  click 420 272
  click 496 436
  xdotool mousemove --window "$window" 600 560
  sleep 0.4
  import -window "$window" -crop 431x304+296+168 +repage "$out/delete-question-profile-$language.png"
  xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.4

  # Key 1, the only left button.
  click 130 140
  import -window "$window" -crop 600x300+0+60 +repage "$out/left-key-notice-$language.png"

  # Macro editor: New, Delete.
  click 140 402
  click 247 516
  click 335 516
  xdotool mousemove --window "$window" 900 600
  sleep 0.4
  import -window "$window" -crop 656x464+184+88 +repage "$out/delete-question-macro-$language.png"
  xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.4

  # Help, with nothing to open pages.
  click 928 24
  click 624 42
  sleep 1
  import -window root -crop 780x620+0+0 +repage "$out/help-window-$language.png"

  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
done
echo "written: $out/{delete-question-profile,delete-question-macro,left-key-notice,help-window}-*.png"
