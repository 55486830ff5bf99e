#!/usr/bin/env bash
# Screenshots of the main screen with the mouse connected and after it was
# unplugged (English), and unplugged in Chinese. Runs the built program with
# a simulated mouse on its own Xvfb display and writes
# docs/screenshots/main-connected-English.png and
# main-disconnected-<language>.png.
#   tools/screenshots_connection.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 400

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-connection-$language"
  shots_copy "$copy" "$title" "$language"
  mkfifo "$copy/control"
  "$build/marlo-sim" --control "$copy/control" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  exec 3>"$copy/control"
  shots_window "$title"
  if [[ $language == English ]]; then
    import -window "$window" "$out/main-connected-$language.png"
  fi
  echo unplug >&3
  sleep 1.5
  import -window "$window" "$out/main-disconnected-$language.png"
  exec 3>&-
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/main-*connected-*.png
