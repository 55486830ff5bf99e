#!/usr/bin/env bash
# The Debian package: built with CPack, unpacked into a scratch root, and the
# installed program started there under X with a fresh home. The window must
# show, the per-user copy of the data must be made, and nothing below the
# prefix may change.
#   tst_package.sh BUILD_DIR      (needs DISPLAY and xdotool)
set -uo pipefail
build=$1 failures=0 passed=0
check() {
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $name"; failures=$((failures + 1)); fi
}
if [[ -z "${DISPLAY:-}" ]] || ! command -v xdotool >/dev/null; then
  echo "SKIP: needs an X display and xdotool (./test.sh starts Xvfb)"; exit 0
fi
tmp=$(mktemp -d); pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg" > "$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$tmp"/pkg/marlo_*.deb 2>/dev/null | head -1)
check "package built" test -f "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
check "library scan found the toolkit" grep -q 'libqt6quick6' <<< "$depends"
check "library scan found hidapi" grep -q 'libhidapi-hidraw0' <<< "$depends"
check "scene modules depended on" grep -q 'qml6-module-qtquick' <<< "$depends"
check "browser launcher recommended for the help page" \
  grep -q 'xdg-utils' <<< "$(dpkg-deb -f "$deb" Recommends)"

root=$tmp/root
dpkg -x "$deb" "$root"
for f in usr/bin/marlo \
         usr/share/marlo/modules/setting/apConfig.bin usr/share/marlo/modules/i18n/English.ini \
         usr/share/marlo/modules/help/index.html \
         usr/share/marlo/modules/img/logo.png usr/share/marlo/make-udev-rule \
         usr/share/applications/org.marlo.Marlo.desktop usr/share/metainfo/org.marlo.Marlo.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.marlo.Marlo.svg \
         usr/share/icons/hicolor/48x48/apps/org.marlo.Marlo.png usr/share/man/man1/marlo.1.gz \
         usr/share/bash-completion/completions/marlo \
         usr/lib/udev/rules.d/70-marlo.rules; do
  check "installed $f" test -e "$root/$f"
done
check "window module installed" test -n "$(find "$root/usr/lib" -name marlo-window.so)"
check "macro folder shipped" test -d "$root/usr/share/marlo/modules/macro"
check "data not writable by others" test -z "$(find "$root/usr/share/marlo" -perm /022 ! -type l)"
check "version answers" bash -c "'$root/usr/bin/marlo' --version | grep -q '^marlo '"

listing() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
listing > "$tmp/before"
home=$tmp/home; mkdir -p "$home" "$tmp/run"; chmod 700 "$tmp/run"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    HOME="$home" XDG_RUNTIME_DIR="$tmp/run" "$root/usr/bin/marlo" > "$tmp/marlo.log" 2>&1 &
pid=$!
window=
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  [[ -n "$window" ]] && break
  sleep 0.1
done
check "installed program shows its window" test -n "$window"
check "window at its size" bash -c "xdotool getwindowgeometry '$window' | grep -q 1024x640"
check "per-user copy made" test -f "$home/.local/share/marlo/modules/setting/apConfig.bin"
check "per-user copy has the profiles" test -f "$home/.local/share/marlo/modules/setting/p10.bin"
check "per-user copy holds data only" test "$(du -sk "$home/.local/share/marlo" | cut -f1)" -lt 4096
# A command of the installed program goes to its running window.
profiles=$(HOME="$home" XDG_RUNTIME_DIR="$tmp/run" timeout 30 "$root/usr/bin/marlo" profile list 2>&1)
check "installed command answers" grep -q '^1 \* ' <<< "$profiles"
kill "$pid"; wait "$pid" 2>/dev/null; pid=
listing > "$tmp/after"
check "nothing below the prefix changed" diff "$tmp/before" "$tmp/after"
[[ $failures -eq 0 ]] || cat "$tmp/marlo.log"
echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
