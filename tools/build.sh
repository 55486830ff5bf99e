#!/usr/bin/env bash
# Configures and builds into ./build (Ninja, one job per core).
#   tools/build.sh                 everything, tests included
#   tools/build.sh TARGET...       only those targets (and what they need)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$top/build" -j"$(nproc)" "${targets[@]}"
