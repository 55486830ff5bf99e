#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh [CTEST-ARGS...]             the suite, built in ./build
#   ./test.sh --sanitize [CTEST-ARGS...]  the suite under AddressSanitizer (with
#                                         leak checking) and UndefinedBehaviorSanitizer,
#                                         built in ./build-sanitize
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
build=$top/build
build_args=()
if [[ "${1:-}" == --sanitize ]]; then
  shift
  build=$top/build-sanitize
  build_args=(--sanitize)
  source "$top/tools/sanitize.env"
fi
"$top/tools/install-deps.sh"
"$top/tools/build.sh" "${build_args[@]}"
# Tests that need a real display share one Xvfb.
xvfb_pid=
if [[ -z "${DISPLAY:-}" ]]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null' EXIT
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
cd "$build"
if [[ -n "${MARLO_SANITIZER_REPORTS:-}" ]]; then
  rm -rf "$MARLO_SANITIZER_REPORTS"
  mkdir -p "$MARLO_SANITIZER_REPORTS"
fi
status=0
ctest --output-on-failure -j2 "$@" || status=$?
if [[ -n "${MARLO_SANITIZER_REPORTS:-}" ]] && compgen -G "$MARLO_SANITIZER_REPORTS/*" >/dev/null; then
  echo "Sanitizer findings (from $MARLO_SANITIZER_REPORTS):"
  cat "$MARLO_SANITIZER_REPORTS"/*
  status=1
fi
exit "$status"
