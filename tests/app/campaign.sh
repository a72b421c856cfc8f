#!/bin/sh
# The bot's campaign from the command line, as a tuner runs it: a result line per attempt, and a
# last line whose reached level, coins and fuel are what the save files hold.
#   campaign.sh ROADGUN SCRATCH_DIR
set -u
exe=$1 d=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d" || exit 1
"$exe" --headless --autoplay --levels 3 --seed 3 --data-dir "$d/data" >"$d/out" 2>"$d/err" || fail "the game exited $?: $(cat "$d/err")"
[ "$(grep -c '^level=[0-9]* result=\(won\|lost\) ' "$d/out")" = 3 ] || fail "expected three result lines: $(cat "$d/out")"
head -1 "$d/out" | grep -q '^level=1 ' || fail "the first attempt is not level 1: $(head -1 "$d/out")"
last=$(tail -1 "$d/out")
dump=$("$exe" saves dump --data-dir "$d/data" | tr -d ' \n')
coins=$(echo "$dump" | sed 's/.*"Coins":\(-\?[0-9]*\).*/\1/')
fuel=$(echo "$dump" | sed 's/.*"Fuel":\(-\?[0-9]*\).*/\1/')
reached=$(echo "$dump" | sed 's/.*"progress":{"level":\([0-9]*\).*/\1/')
won=$(grep -c 'result=won' "$d/out")
[ "$last" = "campaign attempts=3 won=$won reached=$reached coins=$coins fuel=$fuel" ] || fail "last line \"$last\", saves $dump"
# The last result line's coins and fuel are the saves' too: the run stopped as that level ended.
grep '^level=' "$d/out" | tail -1 | grep -q " coins=$coins fuel=$fuel " || fail "the last level's line disagrees with the saves"
# A second run goes on from the saves: its first attempt is the level reached.
"$exe" --headless --autoplay --levels 1 --seed 3 --data-dir "$d/data" >"$d/out2" 2>"$d/err" || fail "the second run exited $?"
head -1 "$d/out2" | grep -q "^level=$reached " || fail "the second run did not start at level $reached: $(head -1 "$d/out2")"
echo "ok (campaign)"
