#!/usr/bin/env bash
# Screenshots of the lighting page: a static effect, an effect with both
# sliders and an effect under the colour mask, in English and Chinese.
# Runs the built program with a simulated mouse on its own Xvfb display and
# writes docs/screenshots/lighting-<effect>-<language>.png (the right-hand
# column of the main screen).
#   tools/screenshots_lighting.sh [build folder]
source "$(dirname "$0")/screenshots_lib.sh"
shots_display 200

# effect name, stored "effect, speed, brightness" (colourful model)
shots=("static:0, 2, 4" "yoyo:9, 1, 3" "neon:2, 3, 4")
for language in English ChineseSimplified; do
  for shot in "${shots[@]}"; do
    name=${shot%%:*}
    light=${shot#*:}
    copy=$work/$name-$language
    title="marlo-shot-$name-$language"
    shots_copy "$copy" "$title" "$language"
    sed -i "s/^isColorful=.*/isColorful=true/" "$copy/modules/setting/apConfig.bin"
    sed -i "s/^lightValue=.*/lightValue=$light/" "$copy/modules/setting/p1.bin"
    "$build/marlo-sim" -- "$copy/marlo" >/dev/null 2>&1 &
    sim_pid=$!
    shots_window "$title"
    import -window "$window" -crop 256x592+760+48 +repage "$out/lighting-$name-$language.png"
    kill "$sim_pid"
    wait "$sim_pid" 2>/dev/null || true
  done
done
ls -1 "$out"/lighting-*.png
