# Shared by the tools/screenshots_*.sh scripts (sourced, not run): a private
# Xvfb display, throw-away program copies and waiting for their window.
# After sourcing: $top, $build (first argument or ./build), $out, $work.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
out=$top/docs/screenshots
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# shots_display FIRST [SIZE]: starts Xvfb on a free-looking display FIRST ...
# FIRST+99, 1280x800 pixels unless SIZE says otherwise.
shots_display() {
  local display=:$(($1 + RANDOM % 100))
  Xvfb "$display" -screen 0 "${2:-1280x800}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  # System settings stay in the program's memory, away from any desktop.
  export GSETTINGS_BACKEND=memory
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# shots_copy DIR TITLE LANGUAGE: the built program and its data in DIR, its
# window titled TITLE, its texts in LANGUAGE.
shots_copy() {
  mkdir -p "$1"
  cp "$build/marlo" "$build/marlo-window.so" "$1/"
  cp -r "$build/modules" "$1/"
  # The shipped configuration names no language (the desktop's is then shown).
  sed -i "/^language=/d; s/^\[common\]\r\?$/[common]\nlanguage=$3/; s/^name=.*/name=$2/" "$1/modules/setting/apConfig.bin"
}

# shots_window TITLE: sets $window once the window shows, then waits for the
# start-up picture to give way to the working screen.
shots_window() {
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [[ -n "$window" ]] && break
    sleep 0.1
  done
  sleep 2.5
}
