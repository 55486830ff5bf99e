#!/usr/bin/env bash
# Start-up, memory and idle cost of marlo, with and without a simulated mouse,
# and of the mouse tools users know when they are installed (piper, solaar,
# ckb-next: the benchmark only measures them, it never installs them), in
# turns on a private Xvfb. See tools/bench_startup.cpp for the columns.
#   tools/bench_startup.sh [runs]      (builds marlo, marlo-sim and the benchmark)
#   tools/bench_startup.sh runs BUILD_DIR BUILD_DIR...
#     compares the start-up of builds, in turns: each BUILD_DIR holds a build's
#     marlo, marlo-window.so and modules (a build folder, or a copy of one
#     kept from an earlier commit), and is named after its folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
"$top/tools/build.sh" marlo marlo_data marlo-sim bench_startup >/dev/null
work=$(mktemp -d)
trap 'for pid in ${xvfb:-}; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
# Copies of their own, so their single-instance locks and settings are their
# own too.
[ $# -gt 1 ] || set -- "$runs" "$top/build"
copies=()
for build in "${@:2}"; do
    copy=$work/builds/$(basename "$build")
    if [ -e "$copy" ]; then
        echo "bench_startup.sh: two builds named $(basename "$build"): give them folders of different names" >&2
        exit 2
    fi
    mkdir -p "$copy"
    cp -r "$build/modules" "$build/marlo" "$build/marlo-window.so" "$copy/"
    copies+=("$copy/marlo")
done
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
if [ ${#copies[@]} -eq 1 ]; then
    "$top/build/bench_startup" "$runs" "${copies[0]}" "$top/build/marlo-sim" piper solaar ckb-next
else
    also=()
    for copy in "${copies[@]:1}"; do also+=(--also "$copy"); done
    "$top/build/bench_startup" --start-only "${also[@]}" "$runs" "${copies[0]}" "$top/build/marlo-sim"
fi
