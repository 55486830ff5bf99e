#!/usr/bin/env bash
# Screenshots of the profile page (two profiles, the context menu open) and
# of the recoil editor, in English and Chinese. Runs the built program with a
# simulated mouse on its own Xvfb display and writes
# docs/screenshots/profile-page-<language>.png and gun-editor-<language>.png.
#   tools/screenshots_profiles.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 300

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-profiles-$language"
  shots_copy "$copy" "$title" "$language"
  printf '[profile]\nprofileName=Standard0, Tactical1, Sniper2\n' > "$copy/modules/setting/name.bin"
  "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"
  # Config, at the left of the bottom bar; the page opens centred (304, 176).
  xdotool mousemove --window "$window" 808 620 click 1
  sleep 0.6
  # The third profile, right-clicked: its context menu opens at the pointer.
  xdotool mousemove --window "$window" 420 286 click 3
  sleep 0.4
  import -window "$window" -crop 431x304+296+168 +repage "$out/profile-page-$language.png"
  # Close it (its close image, 16 from the right of the title bar).
  xdotool mousemove --window "$window" 698 197 click 1
  sleep 0.4
  # Gun Editor, the last row of the editor box on the left.
  xdotool mousemove --window "$window" 140 432 click 1
  sleep 0.6
  # The third weapon, for the slot shown.
  xdotool mousemove --window "$window" 300 305 click 1
  sleep 0.4
  import -window "$window" -crop 656x464+184+88 +repage "$out/gun-editor-$language.png"
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/profile-page-*.png "$out"/gun-editor-*.png
