#!/usr/bin/env bash
# Screenshots of the lighting page: a static effect, an effect with both
# sliders and an effect under the colour mask, in English and Chinese.
# Runs the built program with a simulated mouse on its own Xvfb display and
# writes docs/screenshots/lighting-<effect>-<language>.png (the right-hand
# column of the main screen).
#   tools/screenshots_lighting.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=$top/docs/screenshots
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# effect name, stored "effect, speed, brightness" (colourful model)
shots=("static:0, 2, 4" "yoyo:9, 1, 3" "neon:2, 3, 4")
for language in English ChineseSimplified; do
  for shot in "${shots[@]}"; do
    name=${shot%%:*}
    light=${shot#*:}
    copy=$work/$name-$language
    mkdir -p "$copy"
    cp "$build/marlo" "$copy/"
    cp -r "$build/modules" "$copy/"
    title="marlo-shot-$name-$language"
    sed -i "s/^language=.*/language=$language/; s/^name=.*/name=$title/; s/^isColorful=.*/isColorful=true/" \
      "$copy/modules/setting/apConfig.bin"
    sed -i "s/^lightValue=.*/lightValue=$light/" "$copy/modules/setting/p1.bin"
    "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
    sim_pid=$!
    window=
    for _ in $(seq 100); do
      window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [[ -n "$window" ]] && break
      sleep 0.1
    done
    # The start-up picture shows for a second; let the working screen settle.
    sleep 2.5
    import -window "$window" -crop 256x592+760+48 +repage "$out/lighting-$name-$language.png"
    kill "$sim_pid"
    wait "$sim_pid" 2>/dev/null || true
  done
done
ls -1 "$out"/lighting-*.png
