#!/usr/bin/env bash
# Screenshots of a long transfer in progress, in English and Chinese: a
# profile switch on a "560" model with the recoil function (several seconds),
# the window moved by the window system while it runs. Runs the built program
# with a simulated mouse on its own Xvfb display and writes
# docs/screenshots/transfer-progress-<language>.png (the whole screen, so the
# moved window shows where it went).
#   tools/screenshots_transfer.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 400

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-transfer-$language"
  shots_copy "$copy" "$title" "$language"
  sed -i 's/^icType=.*/icType=560/; s/^isGun=.*/isGun=true/' "$copy/modules/setting/apConfig.bin"
  printf '[profile]\nprofileName=Standard0, Gaming1\n' > "$copy/modules/setting/name.bin"
  # The second profile has a "Three Gun" button, so the switch sends the gun matrices too.
  sed -i '/^\[mouseKeyMatrix\]/,/^\[/ s/^5=.*/5=8, 0, 3, 0/' "$copy/modules/setting/p2.bin"
  printf '[mouse0]\nfamily=560\nisGun=true\n' > "$copy/sim.ini"
  export XDG_RUNTIME_DIR=$copy/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  "$build/marlo-sim" --config "$copy/sim.ini" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  shots_window "$title"
  "$copy/marlo" profile use 2 >/dev/null &
  use_pid=$!
  sleep 1.5
  xdotool windowmove "$window" 200 120
  sleep 1.5
  import -window root "$out/transfer-progress-$language.png"
  wait "$use_pid" || true
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/transfer-progress-*.png
