#!/usr/bin/env bash
# The same game on every processor: plays levels with the bot on the x86-64 build (build/release)
# and on the arm64 build under qemu (build/arm64) and compares what each prints and, to the bit,
# the event trace of each run (positions included, so drift shows before it changes a result).
#   scripts/cross-check.sh [--levels FIRST-LAST] [--seeds FIRST-LAST] [-j N]   (default 1-90, 1-3)
#   scripts/cross-check.sh --table    rewrites the table the arm64 suite checks, from build/release
#   scripts/cross-check.sh --against EXE   the same comparison with another x86-64 build instead of
#                                          arm64 (an engine change against an older commit's build),
#                                          or with the browser build under Node.js (scripts/roadgun-node)
# Both builds must exist: cmake --build --preset release; ./test.sh arm64 (or its build step).
set -uo pipefail
cd "$(dirname "$0")/.."

table="tests/app/cross_processor_lines.txt"
# The table's levels and seeds: one per stretch of each world, kept small for qemu's sake.
table_levels="1 14 30 47 63 90"
table_seeds="1 2"

levels="1-90" seeds="1-3" jobs=3 mode=compare against=""
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    --table) mode=table; shift ;;
    --against) against="$2"; shift 2 ;;
    *) echo "usage: $0 [--levels A-B] [--seeds A-B] [-j N] [--against EXE] | --table" >&2; exit 2 ;;
  esac
done

# Other builds of the two (an older commit's, say) can be named by ROADGUN_X86 and ROADGUN_ARM64.
x86="${ROADGUN_X86:-build/release/app/roadgun}"
arm="${ROADGUN_ARM64:-build/arm64/app/roadgun}"
sysroot="build/arm64-sysroot/root"

# play BUILD LEVEL SEED [trace]: the lines one bot run prints, on one line (and its trace's digest).
play() {
  local exe="$1" level="$2" seed="$3" dir out
  dir=$(mktemp -d)
  local args=(--headless --scene GamePlay --level "$level" --autoplay --seed "$seed" --data-dir "$dir")
  [ "${4:-}" = trace ] && args+=(--trace "$dir/trace.jsonl")
  if [ "$exe" = arm ]; then
    out=$(qemu-aarch64 -L "$sysroot" "$arm" "${args[@]}" 2>/dev/null)
  elif [ "$exe" = against ]; then
    out=$("$against" "${args[@]}" 2>/dev/null)
  else
    out=$("$x86" "${args[@]}" 2>/dev/null)
  fi
  [ "${4:-}" = trace ] && out="$out trace=$(md5sum < "$dir/trace.jsonl" | cut -c1-12)"
  rm -rf "$dir"
  echo "$level $seed $(echo "$out" | tr '\n' ' ' | sed 's/ *$//')"
}
export -f play
export x86 arm sysroot against

[ -x "$x86" ] || { echo "no $x86: build the release preset first" >&2; exit 1; }
if [ "$mode" = table ]; then
  {
    echo "# level seed: what the x86-64 build prints for a bot run, and its trace's digest (scripts/cross-check.sh --table)"
    for l in $table_levels; do for s in $table_seeds; do echo "$l $s"; done; done |
      xargs -P "$jobs" -L 1 bash -c 'play x86 "$0" "$1" trace' | sort -n -k1,1 -k2,2
  } > "$table"
  echo "wrote $table ($(grep -vc '^#' "$table") runs)"
  exit 0
fi

other=arm other_name=arm64
if [ -n "$against" ]; then
  [ -x "$against" ] || { echo "no $against" >&2; exit 1; }
  other=against other_name="$against"
else
  [ -x "$arm" ] || { echo "no $arm: build the arm64 preset first (./test.sh arm64)" >&2; exit 1; }
fi
work=$(mktemp -d)
for l in $(seq ${levels%-*} ${levels#*-}); do for s in $(seq ${seeds%-*} ${seeds#*-}); do echo "$l $s"; done; done > "$work/runs"
xargs -P "$jobs" -L 1 bash -c 'play x86 "$0" "$1" trace' < "$work/runs" | sort -n -k1,1 -k2,2 > "$work/x86"
xargs -P "$jobs" -L 1 bash -c "play $other \"\$0\" \"\$1\" trace" < "$work/runs" | sort -n -k1,1 -k2,2 > "$work/arm"
runs=$(wc -l < "$work/runs")
if diff "$work/x86" "$work/arm" > "$work/diff"; then
  echo "same on x86-64 and $other_name, result lines and traces: $runs runs (levels $levels, seeds $seeds)"
  rm -rf "$work"
  exit 0
fi
echo "differ in $(grep -c '^<' "$work/diff") of $runs runs (x86-64 <, $other_name >):"
cat "$work/diff"
rm -rf "$work"
exit 1
