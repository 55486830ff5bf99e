#!/usr/bin/env bash
# Screenshots of what the window says when a profile operation or a transfer
# fails, in English and Chinese: an import refused (a FIFO), New with six
# profiles, an export onto a full disk (as root a full tmpfs; otherwise a
# folder the program may not write), and a Save the mouse did not take (the
# simulated mouse fails its command reports). Writes
# docs/screenshots/profile-notice-{import-refused,six-profiles,export-failed}-<language>.png
# and save-failed-<language>.png.
#   tools/screenshots_profile_notices.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 400

# The exported file goes to a disk without a free byte.
full=$work/full
mkdir -p "$full"
if [[ $(id -u) == 0 ]] && mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
  trap 'umount -l "$full" 2>/dev/null; kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
  echo '[mouse]' > "$full/backup.pf"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  dd if=/dev/zero of="$full/filler" bs=1 oflag=append conv=notrunc 2>/dev/null || true
else
  chmod 555 "$full"
fi
mkfifo "$work/incoming.pf"

# page_shot NAME: the profile page, grown by its notice.
page_shot() {
  xdotool mousemove --window "$window" 600 560
  sleep 0.5
  import -window "$window" -crop 431x334+296+168 +repage "$out/$1-$language.png"
}
# dialog PATH: types PATH into the file dialog that opens and accepts it.
dialog() {
  sleep 1.2
  xdotool type --delay 5 "$1"
  xdotool key Return
  sleep 0.6
  # The toolkit asks before it replaces a file.
  [[ -e "$1" ]] && xdotool key alt+y
  sleep 0.8
}

for language in English ChineseSimplified; do
  copy=$work/$language
  title="marlo-shot-notices-$language"
  shots_copy "$copy" "$title" "$language"
  printf '[profile]\nprofileName=Standard0, Tactical1, Sniper2\n' > "$copy/modules/setting/name.bin"
  control=$work/control-$language
  mkfifo "$control"
  "$build/marlo-sim" --control "$control" -- "$copy/marlo" >/dev/null 2>&1 &
  sim_pid=$!
  exec 3>"$control"
  shots_window "$title"

  # Config; Import of the FIFO: refused.
  xdotool mousemove --window "$window" 808 620 click 1
  sleep 0.6
  xdotool mousemove --window "$window" 424 436 click 1
  dialog "$work/incoming.pf"
  page_shot profile-notice-import-refused
  # Export of Tactical (its context menu's second row) onto the full disk.
  xdotool mousemove --window "$window" 420 272 click 3
  sleep 0.4
  xdotool mousemove --window "$window" 440 314 click 1
  dialog "$full/backup.pf"
  page_shot profile-notice-export-failed
  # New three times makes six; the fourth is refused.
  for _ in 1 2 3 4; do
    xdotool mousemove --window "$window" 352 436 click 1
    sleep 0.4
  done
  page_shot profile-notice-six-profiles
  xdotool mousemove --window "$window" 698 197 click 1
  sleep 0.4

  # Neon saved while the mouse refuses its command reports.
  xdotool mousemove --window "$window" 931 350 click 1
  sleep 0.4
  xdotool mousemove --window "$window" 931 422 click 1
  sleep 0.4
  echo "fail set_feature 1000" >&3
  xdotool mousemove --window "$window" 968 620 click 1
  sleep 2
  xdotool mousemove --window "$window" 600 560
  sleep 0.5
  import -window "$window" "$out/save-failed-$language.png"
  exec 3>&-
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
done
ls -1 "$out"/profile-notice-*.png "$out"/save-failed-*.png
