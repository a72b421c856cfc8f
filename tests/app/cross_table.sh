#!/bin/sh
# The arm64 build plays the table's levels exactly as the x86-64 build did when the table was
# written, to the bit of every traced position (scripts/cross-check.sh --table regenerates it when
# content changes).
# cross_table.sh EXE TABLE DATADIR
exe="$1" table="$2" base="$3"
failed=0
[ "$(grep -vc '^#' "$table")" -gt 0 ] || { echo "$table lists no runs"; exit 1; }
grep -v '^#' "$table" | while read -r level seed expected; do
  dir="$base/$level-$seed"
  rm -rf "$dir"
  mkdir -p "$dir"
  got=$("$exe" --headless --scene GamePlay --level "$level" --autoplay --seed "$seed" --data-dir "$dir" \
          --trace "$dir/trace.jsonl" 2>/dev/null | tr '\n' ' ' | sed 's/ *$//')
  got="$got trace=$(md5sum < "$dir/trace.jsonl" | cut -c1-12)"
  if [ "$got" != "$expected" ]; then
    echo "level $level seed $seed differs:"
    echo "  x86-64: $expected"
    echo "  here:   $got"
    exit 1
  fi
done || failed=1
[ "$failed" -eq 0 ] && echo "ok (same as x86-64)"
