#!/usr/bin/env bash
# The fuzz targets: a clang build of their own beside the program's build.
#   tests/fuzz/run.sh build FUZZ_DIR                  configure and build into FUZZ_DIR
#   tests/fuzz/run.sh run FUZZ_DIR TARGET OPTION...   run one target on its corpus
#   tests/fuzz/run.sh all [OPTION...]                 build into build/fuzz, run every target
#                                                     (default: -runs=1000000 each)
# OPTION: libFuzzer's own, e.g. -max_total_time=5 or -runs=1000000.
# The corpus of each target grows in FUZZ_DIR/corpus/TARGET, seeded from
# tests/fuzz/seeds and the shipped data files; a finding is written to
# FUZZ_DIR/findings/ and fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
mapfile -t targets < "$here/targets.txt"

build() {
  local dir=$1
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# A seed made of a leading selector byte and a file.
seed_with_byte() { { printf "\\x$1"; cat "$2"; } > "$3"; }

seed() {
  local target=$1 corpus=$2
  mkdir -p "$corpus"
  [[ -d "$here/seeds/$target" ]] && cp -n "$here/seeds/$target"/* "$corpus"/ 2>/dev/null || true
  case $target in
    devicesections) cp -n "$top/modules/setting/apConfig.bin" "$corpus/shipped-apConfig" ;;
    translations)
      seed_with_byte 00 "$top/modules/i18n/English.ini" "$corpus/shipped-English-main"
      seed_with_byte 0a "$top/modules/i18n/ChineseSimplified.ini" "$corpus/shipped-Chinese-other" ;;
    profilecheck)
      cp -n "$top/modules/setting/pD.bin" "$corpus/shipped-pD"
      [[ -f "$top/modules/setting/p1.bin" ]] && cp -n "$top/modules/setting/p1.bin" "$corpus/shipped-p1" ;;
  esac
}

run() {
  local dir=$1 target=$2
  shift 2
  local corpus=$dir/corpus/$target findings=$dir/findings
  seed "$target" "$corpus"
  mkdir -p "$findings"
  local dict=()
  case $target in
    devicesections|translations|namelists|macrofiles|profilecheck) dict=(-dict="$here/ini.dict") ;;
  esac
  # Each input goes through a file of its own: in memory where there is room.
  local scratch status=0
  scratch=$(mktemp -d -p /dev/shm marlo-fuzz.XXXXXX 2>/dev/null || mktemp -d)
  TMPDIR=$scratch "$dir/fuzz_$target" "${dict[@]}" -artifact_prefix="$findings/$target-" \
    -print_final_stats=1 "$@" "$corpus" || status=$?
  rm -rf "$scratch"
  return $status
}

case ${1:-} in
  build) build "$2" ;;
  run) run "$2" "$3" "${@:4}" ;;
  all)
    shift
    [[ $# -eq 0 ]] && set -- -runs=1000000
    dir=$top/build/fuzz
    build "$dir"
    for target in "${targets[@]}"; do
      echo "== $target"
      run "$dir" "$target" "$@"
    done ;;
  *) sed -n '2,11p' "$0"; exit 2 ;;
esac
