#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass the validators the
# desktops and software centres use.
#   tst_desktopfiles.sh PACKAGING_DIR
set -uo pipefail
dir=$1 failures=0 passed=0
run() {
  local name=$1; shift
  if out=$("$@" 2>&1); then passed=$((passed + 1)); else echo "FAIL: $name"; echo "$out"; failures=$((failures + 1)); fi
}
run "desktop-file-validate" desktop-file-validate "$dir"/*.desktop
run "appstreamcli validate" appstreamcli validate --no-net "$dir"/*.metainfo.xml
run "desktop entry and metadata name the same id" bash -c \
  "grep -q \"<launchable type=\\\"desktop-id\\\">\$(basename '$dir'/*.desktop)</launchable>\" '$dir'/*.metainfo.xml"
echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
