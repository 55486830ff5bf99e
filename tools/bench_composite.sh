#!/usr/bin/env bash
# The operations that send several pages at once, driven in the real program
# against marlo-sim on a private Xvfb, per family and model: a profile switch
# there and back (the script command, which takes the drop-down's way), the
# factory reset and a Save of the DPI page (clicks). For each it prints,
# from marlo-sim's traffic file, the measured span (first open to last close
# on the command interface), the floor of what was sent (the protocol's
# fixed pauses: settle delays, gaps after output reports, short pauses) and
# the floor of the deduplicated set (every target on the mouse only its last
# writes). A benchmark: it prints figures, it asserts none.
#   tools/bench_composite.sh [runs] [PROGRAM-DIR]
# PROGRAM-DIR holds the marlo to measure and its modules/ (default: ./build),
# so an earlier build can be measured with the same tools.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1}
program=${2:-$top/build}
"$top/tools/build.sh" marlo marlo-sim bench_traffic >/dev/null
analyse=$top/build/bench_traffic
work=$(mktemp -d)
trap 'for pid in ${gui:-} ${xvfb:-}; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# key=value into an INI file's [group].
ini() {
  python3 - "$@" <<'EOF'
import configparser, sys
path, group, key, value = sys.argv[1:]
c = configparser.RawConfigParser(); c.optionxform = str; c.read(path)
if not c.has_section(group): c.add_section(group)
c.set(group, key, value)
with open(path, 'w') as f: c.write(f, space_around_delimiters=False)
EOF
}

# Command-interface lines of the traffic so far.
lines() { wc -l <"$traffic"; }
# Waits until the traffic has grown and then stayed still for 1.5 s.
settled() {
  local before=$1 now last
  for _ in $(seq 100); do [[ $(lines) -gt $before ]] && break; sleep 0.1; done
  last=-1
  while now=$(lines); [[ $now -ne $last ]]; do last=$now; sleep 1.5; done
}
report() { # name from to
  read -r span floor dedup sent kept < <("$analyse" "$family" "$traffic" "$2" "$3")
  printf '%-22s %-12s %7d %7d %7d %6d %6d\n' "$variant" "$1" "$span" "$floor" "$dedup" "$sent" "$kept"
}

echo "$(nproc) cores; $(uptime | sed 's/.*load/load/'); program: $program"
printf '%-22s %-12s %7s %7s %7s %6s %6s\n' variant operation "span" "floor" "dedup" sent kept
printf '%-22s %-12s %7s %7s %7s %6s %6s\n' "" "" ms ms "floor ms" writes writes
for variant in "553 recoil colourful" "553 plain" "560 recoil colourful" "560 plain"; do
  family=${variant%% *}
  gun=false colourful=false
  [[ $variant == *recoil* ]] && gun=true
  [[ $variant == *colourful* ]] && colourful=true
  copy=$work/$family-$gun
  mkdir -p "$copy" && cp -r "$program/modules" "$program/marlo" "$copy/"
  # The window is a module of its own in later builds.
  if [[ -e $program/marlo-window.so ]]; then cp "$program/marlo-window.so" "$copy/"; fi
  title=marlo-bench-$RANDOM$RANDOM
  config=$copy/modules/setting/apConfig.bin
  ini "$config" common name "$title"
  ini "$config" mouse icType "$family"
  ini "$config" mouse isGun "$gun"
  ini "$config" mouse isColorful "$colourful"
  ini "$copy/modules/setting/name.bin" profile profileName "Standard0, Gaming1"
  # The second profile differs in every page and has a "Three Gun" button.
  second=$copy/modules/setting/p2.bin
  ini "$second" mouse reportRate 1
  ini "$second" mouse currentDpiCount 5
  ini "$second" mouse dpiValueArray "500, 1000, 1500, 2000, 2500, 3000, 3500, 4000"
  ini "$second" mouse lightValue "2, 3, 1"
  ini "$second" mouse colorValue "200, 0, 0, 0, 200, 0, 0, 0, 200, 90, 90, 0, 0, 90, 90, 90, 0, 90, 30, 30, 30, 60, 60, 60"
  ini "$second" mouseKeyMatrix 5 "8, 0, 3, 0"
  printf '[mouse0]\nfamily=%s\nisGun=%s\n' "$family" "$gun" >"$copy/sim.ini"
  traffic=$copy/traffic.txt
  export XDG_RUNTIME_DIR=$copy/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  "$top/build/marlo-sim" --config "$copy/sim.ini" --traffic "$traffic" -- "$copy/marlo" >"$copy/log" 2>&1 &
  gui=$!
  for _ in $(seq 100); do compgen -G "$XDG_RUNTIME_DIR/*.sock" >/dev/null && break; sleep 0.2; done
  "$copy/marlo" status >/dev/null
  window=$(xdotool search --onlyvisible --name "^$title\$" | head -1)
  settled 0
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }

  for _ in $(seq "$runs"); do
    for slot in 2 1; do
      from=$(lines)
      "$copy/marlo" profile use "$slot" >/dev/null
      settled "$from"
      report "switch to $slot" "$from" "$(lines)"
    done
    from=$(lines)
    click 888 620 && click 669 350
    settled "$from"
    report "reset" "$from" "$(lines)"
    # Stage 1's slider dragged up, then Save.
    xdotool mousemove --window "$window" 790 268 mousedown 1 mousemove --window "$window" 790 230 \
      mousemove --window "$window" 790 188 mouseup 1
    sleep 0.3
    from=$(lines)
    click 968 620
    settled "$from"
    report "DPI Save" "$from" "$(lines)"
  done
  kill "$gui" 2>/dev/null || true
  wait "$gui" 2>/dev/null || true
done
