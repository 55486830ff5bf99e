#!/usr/bin/env bash
# A screenshot every 50 ms while the program starts, to see that the start-up
# picture gives way to the finished working screen and never to a screen
# still being filled in.
#   tools/screenshots_startup.sh [BUILD] [OUT]
# BUILD is ./build by default; the series goes to OUT (default: a new folder
# under /tmp) as shot-<ms since the start>.png, with the program's start-up
# log beside it. Environment: MOUSE=1 runs it with a simulated mouse; SLOW=1
# shares one core with a busy loop, like a slow machine.
source "$(dirname "$0")/screenshots_lib.sh"
series=${2:-$(mktemp -d /tmp/marlo-startup-XXXXXX)}
mkdir -p "$series"
# The display is as large as the window, which opens in its corner: each
# shot is the window and nothing else, and quick to take.
shots_display 240 1024x640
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

# Milliseconds since the start, without starting a process for it.
now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $(((t - start) / 1000)); }
start=${EPOCHREALTIME/[.,]/}
QT_LOGGING_RULES="marlo.startup.debug=true" "${pin[@]}" "${command[@]}" >"$series/log.txt" 2>&1 &
program=$!
# Raw dumps, one after the other so that their order is the order on the
# screen, one every 50 ms or as fast as the X server hands them out; turned
# into pictures once the start is over. Each is named by the moment it began.
exec {tick}<> <(:)
for n in $(seq 0 99); do
  xwd -root -silent -out "$work/shot-$(printf %05d "$(now_ms)").xwd"
  wait_ms=$(((n + 1) * 50 - $(now_ms)))
  ((wait_ms > 0)) && read -rt "$(printf '0.%03d' "$wait_ms")" -u "$tick" || true
done
# A program that does not end when asked (a hang is what the series may
# show) is killed.
kill "$program" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -9 "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
for dump in "$work"/shot-*.xwd; do
  convert "xwd:$dump" "$series/$(basename "$dump" .xwd).png"
done
echo "$(ls "$series"/shot-*.png | wc -l) screenshots in $series"
grep -h "marlo.startup" "$series/log.txt" || true
