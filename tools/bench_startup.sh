#!/usr/bin/env bash
# Prints how long the program takes to show its window and how much memory it
# holds once the scene is up, over a few runs, on a private Xvfb.
#   tools/bench_startup.sh [runs]      (build first: ./run.sh or tools/build.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
# A copy of its own, so its single-instance lock is its own too.
cp -r "$top/build/modules" "$top/build/marlo" "$work/"
title="marlo-bench-$$"
sed -i "s/^name=.*/name=$title/" "$work/modules/setting/apConfig.bin"
display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

printf '%-4s %12s %12s\n' run 'window ms' 'RSS MiB'
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  "$work/marlo" 2>/dev/null &
  pid=$!
  until xdotool search --name "^$title\$" >/dev/null 2>&1; do sleep 0.005; done
  shown=$(( ($(date +%s%N) - start) / 1000000 ))
  sleep 2 # the scene's start-up picture and the first initUI
  rss=$(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  printf '%-4s %12s %12s\n' "$run" "$shown" "$rss"
done
