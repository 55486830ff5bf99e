#!/usr/bin/env bash
# The device-access rule: generated from the shipped device sections, it tags
# exactly the configured mice's hidraw nodes for the user at the seat and
# grants nothing else; malformed sections are skipped, never widened.
#   tst_udevrule.sh GENERATOR BUILT_RULE SHIPPED_APCONFIG
set -uo pipefail
generator=$1 built=$2 config=$3
failures=0 passed=0
check() { # name, then a command that must succeed
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $name"; failures=$((failures + 1)); fi
}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

line_re='^SUBSYSTEM=="hidraw", ATTRS\{idVendor\}=="[0-9a-f]{4}", ATTRS\{idProduct\}=="[0-9a-f]{4}", TAG\+="uaccess"$'
# Every rule line has the one allowed shape, with non-zero ids.
rule_lines_are_safe() {
  local file=$1 n=0
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    [[ "$line" =~ $line_re ]] || { echo "  bad line: $line"; return 1; }
    [[ "$line" == *'"0000"'* ]] && { echo "  zero id: $line"; return 1; }
    [[ "$line" =~ MODE|GROUP|OWNER|RUN|PROGRAM|IMPORT|GOTO ]] && return 1
    n=$((n + 1))
  done < "$file"
  [[ $n -gt 0 ]]
}
pairs() { sed -nE 's/.*idVendor\}=="([0-9a-f]+)", ATTRS\{idProduct\}=="([0-9a-f]+)".*/\1,\2/p' "$1" | sort; }

# The file name orders it before the seat rules that act on the tag (73-).
number=$(basename "$built" | cut -c1-2)
check "rule numbered below 73" test "$number" -lt 73
check "built rule exists" test -s "$built"
check "built rule lines are safe" rule_lines_are_safe "$built"
sh "$generator" "$config" > "$tmp/shipped.rules" 2> "$tmp/shipped.err"
check "built rule follows the shipped sections" cmp -s "$built" "$tmp/shipped.rules"
check "shipped sections need no warning" test ! -s "$tmp/shipped.err"

# Expected ids straight from the shipped file's sections.
count=$(sed -n 's/^deviceCount=\([0-9]*\).*/\1/p' "$config" | head -1)
: > "$tmp/expected"
for ((i = 0; i < count; i++)); do
  section=$(awk -v s="[$i]" '$0 == s {on = 1; next} /^\[/ {on = 0} on' "$config")
  vid=$(sed -n 's/^vid=//p' <<< "$section" | tr 'A-F' 'a-f')
  pid=$(sed -n 's/^pid=//p' <<< "$section" | tr 'A-F' 'a-f')
  printf '%04x,%04x\n' "0x$vid" "0x$pid" >> "$tmp/expected"
done
sort -u -o "$tmp/expected" "$tmp/expected"
check "rule names exactly the configured mice" diff <(pairs "$built") "$tmp/expected"

# Hostile sections: each bad one is skipped with a warning naming it.
cat > "$tmp/hostile.bin" <<'INI'
[common]
deviceCount=9

[0]
vid=zzzz
pid=0001

[1]
vid=1209
pid=

[2]
pid=0002

[3]
vid=12345
pid=0003

[4]
vid=0
pid=0004

[5]
vid=ABCD
pid=12

[6]
vid=*
pid=0006

[7]
vid=1209", MODE="0666
pid=0007

[8]
vid=abcd
pid=0012
INI
sh "$generator" "$tmp/hostile.bin" > "$tmp/hostile.rules" 2> "$tmp/hostile.err"
check "hostile sections leave only safe lines" rule_lines_are_safe "$tmp/hostile.rules"
check "only the valid section is tagged, once" diff <(pairs "$tmp/hostile.rules") <(echo abcd,0012)
for s in 0 1 2 3 4 6 7; do
  check "section $s skipped with a warning" grep -q "section \[$s\]" "$tmp/hostile.err"
done
check "no count, no rule line" bash -c "printf '[0]\nvid=1209\npid=0001\n' > '$tmp/nocount.bin' && sh '$generator' '$tmp/nocount.bin' | grep -vq '^#' ; test \$? -ne 0"

echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
