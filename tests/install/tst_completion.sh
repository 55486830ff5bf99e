#!/usr/bin/env bash
# The bash completion: sub-command words, stages, and profile names asked
# from a copy of the real program (which runs without a window for it).
#   tst_completion.sh COMPLETION_FILE BUILD_DIR
set -uo pipefail
completion=$1 build=$2
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$build/marlo" "$build/marlo-window.so" "$tmp/"
cp -r "$build/modules" "$tmp/modules"
printf '[profile]\nprofileName=Standard0, Gaming1, My game2\n' > "$tmp/modules/setting/name.bin"
export XDG_RUNTIME_DIR=$tmp/run HOME=$tmp
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY

source "$completion"
expect() { # expect "WORDS" "REPLIES": completes the last of WORDS
  read -r -a COMP_WORDS <<< "$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_WORDS[0]=$tmp/marlo
  _marlo
  local got
  got=""
  ((${#COMPREPLY[@]})) && got=$(printf '%s|' "${COMPREPLY[@]}")
  if [[ $got == "$2" ]]; then echo "ok   - '$1'"; else echo "FAIL - '$1': got '$got', want '$2'"; failed=1; fi
}
expect "marlo " "status|profile|dpi|--help|--version|"
expect "marlo pro" "profile|"
expect "marlo profile " "list|use|export|import|"
expect "marlo status --" "--json|"
expect "marlo dpi stage " "1|2|3|4|5|6|7|8|"
expect "marlo profile use G" "Gaming|"
expect "marlo profile use My" 'My\ game|'
expect "marlo dpi stage 3 " ""
expect "marlo profile export G" "Gaming|"
# Profile files and folders, from the folder the command is typed in.
mkdir -p "$tmp/files/old" && touch "$tmp/files/g.pf" "$tmp/files/notes.txt"
cd "$tmp/files"
expect "marlo profile export Gaming " "old|g.pf|"
expect "marlo profile import " "old|g.pf|"
expect "marlo profile import g" "g.pf|"
expect "marlo profile import g.pf " ""
expect "marlo profile export Gaming g.pf " ""
exit $failed
