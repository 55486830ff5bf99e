#!/usr/bin/env bash
# A screenshot of the whole display every 50 ms while the program starts, to
# see that the start-up picture gives way to the finished working screen and
# never to a screen still being filled in.
#   tools/screenshots_startup.sh [BUILD] [OUT]
# BUILD is ./build by default; the series goes to OUT (default: a new folder
# under /tmp), as shot-<ms since the start>.png, with the program's start-up
# log beside it. Environment: MOUSE=1 runs it with a simulated mouse; SLOW=1
# shares one core with a busy loop, like a slow machine.
source "$(dirname "$0")/screenshots_lib.sh"
series=${2:-$(mktemp -d /tmp/marlo-startup-XXXXXX)}
mkdir -p "$series"
shots_display 240
shots_copy "$work/app" "marlo-startup" English

command=("$work/app/marlo")
if [[ "${MOUSE:-0}" == 1 ]]; then
  command=("$build/marlo-sim" -- "${command[@]}")
fi
pin=()
if [[ "${SLOW:-0}" == 1 ]]; then
  pin=(taskset -c 0)
  taskset -c 0 sh -c 'while :; do :; done' &
  hog=$!
  trap 'kill ${hog:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fi

start=$(date +%s%N)
QT_LOGGING_RULES="marlo.startup.debug=true" "${pin[@]}" "${command[@]}" >"$series/log.txt" 2>&1 &
program=$!
# Each shot runs on its own, so a slow one does not hold up the next.
shots=()
for _ in $(seq 40); do
  elapsed=$((($(date +%s%N) - start) / 1000000))
  import -window root "$series/shot-$(printf %05d "$elapsed").png" &
  shots+=($!)
  sleep 0.05
done
wait "${shots[@]}" || true
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "$(ls "$series"/shot-*.png | wc -l) screenshots in $series"
grep -h "marlo.startup" "$series/log.txt" || true
