#!/usr/bin/env bash
# Time from the start of a command to its answer, with the window running
# under a simulated mouse on a private Xvfb: the median and the spread of
# `runs` starts each, for --version (the cost of starting the program at
# all), profile list (the channel alone) and status (the channel and one
# exchange with the mouse). A benchmark: it prints figures, it asserts none.
#   tools/bench_commands.sh [runs]      (builds marlo and marlo-sim)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
"$top/tools/build.sh" marlo marlo-sim >/dev/null
work=$(mktemp -d)
trap 'for pid in ${gui:-} ${xvfb:-}; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
# A copy of its own, so its single-instance lock and settings are its own too.
cp -r "$top/build/modules" "$top/build/marlo" "$top/build/marlo-window.so" "$work/"
display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$top/build/marlo-sim" -- "$work/marlo" >/dev/null 2>&1 &
gui=$!
# Its socket first (a command started before would run on its own and take
# the lock), then a first answer: the scene is up.
for _ in $(seq 100); do compgen -G "$XDG_RUNTIME_DIR/*.sock" >/dev/null && break; sleep 0.2; done
"$work/marlo" status >/dev/null

echo "$(nproc) cores; $(uptime | sed 's/.*load/load/'); $runs runs each"
# Wall time to the answer, and the processor time the command itself used
# (user + system), which a loaded machine does not stretch.
printf '%-16s %8s %8s %8s %12s\n' command "min ms" "median" "max" "median cpu"
TIMEFORMAT='%3R %3U %3S'
for command in "--version" "profile list" "status"; do
  times=() cpu=()
  for _ in $(seq "$runs"); do
    # shellcheck disable=SC2086
    { time "$work/marlo" $command >/dev/null 2>"$work/err"; } 2>"$work/time" \
      || { echo "marlo $command failed: $(cat "$work/err")" >&2; exit 1; }
    read -r real user sys < "$work/time"
    times+=($(awk -v r="$real" 'BEGIN { printf "%d", r * 1000 }'))
    cpu+=($(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }'))
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  cpus=($(printf '%s\n' "${cpu[@]}" | sort -n))
  printf '%-16s %8d %8d %8d %12d\n' "$command" "${sorted[0]}" "${sorted[$((runs / 2))]}" \
    "${sorted[$((runs - 1))]}" "${cpus[$((runs / 2))]}"
done
