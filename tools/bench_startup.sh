#!/usr/bin/env bash
# Start-up, memory and idle cost of marlo, with and without a simulated mouse,
# and of the mouse tools users know when they are installed (piper, solaar,
# ckb-next: the benchmark only measures them, it never installs them), in
# turns on a private Xvfb. See tools/bench_startup.cpp for the columns.
#   tools/bench_startup.sh [runs]      (builds marlo, marlo-sim and the benchmark)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
"$top/tools/build.sh" marlo marlo_data marlo-sim bench_startup >/dev/null
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
# A copy of its own, so its single-instance lock and settings are its own too.
cp -r "$top/build/modules" "$top/build/marlo" "$top/build/marlo-window.so" "$work/"
display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# The peers keep their settings in a home of their own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME"
# Run as root, the benchmark runs the peers as nobody: they need to reach it.
chmod 711 "$work"; chmod -R a+rwX "$work/home"
echo "$(nproc) cores; $(uptime | sed 's/.*load/load/')"
"$top/build/bench_startup" "$runs" "$work/marlo" "$top/build/marlo-sim" piper solaar ckb-next
