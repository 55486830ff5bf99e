#!/usr/bin/env bash
# Configures and builds into ./build (Ninja, one job per core).
#   tools/build.sh                 everything, tests included
#   tools/build.sh TARGET...       only those targets (and what they need)
#   tools/build.sh --sanitize ...  the same with AddressSanitizer and
#                                  UndefinedBehaviorSanitizer, into ./build-sanitize
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build
config=()
if [[ "${1:-}" == --sanitize ]]; then
  shift
  build=$top/build-sanitize
  config=(-DMARLO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  # Tools built here run during the build (the artwork generator): they run
  # under the sanitizers too.
  source "$top/tools/sanitize.env"
fi
# A compiler cache, where one is installed, makes rebuilds in several
# checkouts of the project cheap; nothing needs it.
if command -v ccache >/dev/null; then
  config+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$top")} CCACHE_NOHASHDIR=1
fi
cmake -S "$top" -B "$build" -G Ninja "${config[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
