#!/bin/sh
# A campaign checkpointed after a level and carried on in a new process plays on exactly as the
# campaign played straight through: the same result lines, the same trace from the garage on, and
# roadgun sim's rows after the checkpoint are the straight sim's.
#   checkpoint.sh ROADGUN SCRATCH_DIR
set -u
exe=$1 d=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d/straight" "$d/first" "$d/rest" || exit 1
# A weak player, so the levels after the checkpoint see losses, retries and the garage after them:
# the checkpoint goes just before the first level it loses.
bot="--headless --autoplay --seed 3 --set bot.skill=0.2 --set bot.giveUpAfter=10 --set bot.lastLevel=20"
$exe $bot --data-dir "$d/straight" --trace "$d/straight.jsonl" >"$d/straight.out" 2>"$d/err" || fail "straight: $(cat "$d/err")"
lost=$(sed -n 's/^level=\([0-9]*\) result=lost.*/\1/p' "$d/straight.out" | head -1)
[ -n "$lost" ] && [ "$lost" -gt 1 ] || fail "the straight campaign lost no level after the first: the check proves little"
k=$((lost - 1)) next=$lost
$exe $bot --data-dir "$d/first" --set bot.checkpointAfter=$k >"$d/first.out" 2>"$d/err" || fail "before the checkpoint: $(cat "$d/err")"
[ -f "$d/first/checkpoint.json" ] || fail "no checkpoint written"
tail -1 "$d/first.out" | grep -q "^campaign attempts=$k won=$k reached=$next " || fail "before the checkpoint: $(tail -1 "$d/first.out")"
cp "$d/first/"*.gsdata "$d/first/checkpoint.json" "$d/rest/"
$exe $bot --data-dir "$d/rest" --set bot.resume="$d/rest/checkpoint.json" --trace "$d/rest.jsonl" >"$d/rest.out" 2>"$d/err" ||
  fail "resumed: $(cat "$d/err")"
cmp -s "$d/straight.out" "$d/rest.out" || fail "result lines differ: $(diff "$d/straight.out" "$d/rest.out")"
# The straight trace from the garage after level 9 against the resumed one from its first garage.
from=$(awk -v l="$next" '/"event":"unlock"/ && $0 ~ "\"level\":" l "[,}]" { u = 1 } u && /"event":"scene"/ && /PrepairingPage/ { print NR; exit }' "$d/straight.jsonl")
[ -n "$from" ] || fail "no garage after level $k in the straight trace"
tail -n +"$from" "$d/straight.jsonl" >"$d/straight.tail"
awk '/"event":"scene"/ && /PrepairingPage/ { u = 1 } u' "$d/rest.jsonl" >"$d/rest.tail"
grep -q '"event":"levelStart"' "$d/rest.tail" || fail "the resumed trace plays no level"
cmp -s "$d/straight.tail" "$d/rest.tail" || fail "traces differ: $(diff "$d/straight.tail" "$d/rest.tail" | head -4)"
# A checkpoint that is not one stops the game at once.
echo '{}' >"$d/bad.json"
$exe $bot --data-dir "$d/rest" --set bot.resume="$d/bad.json" >/dev/null 2>&1; [ $? -eq 1 ] || fail "a bad checkpoint did not exit 1"
$exe $bot --data-dir "$d/rest" --set bot.resume="$d/missing.json" >/dev/null 2>&1; [ $? -eq 1 ] || fail "a missing checkpoint did not exit 1"

# The sim: checkpoints after level 3, then levels 4 to 6 from them, against levels 1 to 6 straight
# (the seeded field the tuner plays, whose four campaigns all win their first three levels).
ROADGUN_SIM_PLAYER=$exe
export ROADGUN_SIM_PLAYER
"$exe" sim --runs 4 --players seeded --levels 6 --seed 3 --out "$d/all.csv" >/dev/null 2>"$d/err" || fail "sim: $(cat "$d/err")"
"$exe" sim --runs 4 --players seeded --levels 3 --seed 3 --checkpoints "$d/ck" --out "$d/head.csv" >/dev/null 2>"$d/err" || fail "sim: $(cat "$d/err")"
[ "$(ls "$d/ck" | grep -c '^run')" = 4 ] || fail "expected four checkpoints: $(ls "$d/ck")"
"$exe" sim --runs 4 --players seeded --levels 6 --seed 3 --from "$d/ck" --out "$d/tail.csv" >/dev/null 2>"$d/err" || fail "sim --from: $(cat "$d/err")"
[ "$(sed -n '2,4p' "$d/all.csv")" = "$(sed -n '2,4p' "$d/head.csv")" ] || fail "levels 1-3 differ with --checkpoints"
[ "$(sed -n '5,7p' "$d/all.csv")" = "$(sed -n '2,4p' "$d/tail.csv")" ] ||
  fail "levels 4-6 from checkpoints: $(diff "$d/all.csv" "$d/tail.csv")"
[ "$(grep -c ",all,4$" "$d/tail.csv")" = 3 ] || fail "--from reports only the levels after the checkpoint: $(cat "$d/tail.csv")"
# Checkpoints on the way: after levels 2 and 4 as the campaigns play on to 6, each carrying on as the
# straight sim does.
"$exe" sim --runs 4 --players seeded --levels 6 --seed 3 --checkpoints "$d/way" --checkpoints-at 2,4 --out "$d/way.csv" >/dev/null 2>"$d/err" ||
  fail "sim --checkpoints-at: $(cat "$d/err")"
cmp -s "$d/all.csv" "$d/way.csv" || fail "writing checkpoints on the way changed the campaigns: $(diff "$d/all.csv" "$d/way.csv")"
for k in 2 4; do
  "$exe" sim --runs 4 --players seeded --levels 6 --seed 3 --from "$d/way/after$k" --out "$d/after$k.csv" >/dev/null 2>"$d/err" || fail "sim --from after$k: $(cat "$d/err")"
  [ "$(awk -F, -v k=$k 'NR > 1 && $1 > k' "$d/all.csv")" = "$(tail -n +2 "$d/after$k.csv")" ] ||
    fail "levels after $k from the checkpoints on the way: $(diff "$d/all.csv" "$d/after$k.csv")"
done
for bad in "--seed 4 --levels 6 --from $d/ck" "--seed 3 --levels 3 --from $d/ck" "--seed 3 --levels 6 --from $d/nowhere" \
           "--levels 90 --checkpoints $d/ck2" "--from" "--levels 6 --checkpoints-at 3" "--levels 6 --checkpoints $d/ck2 --checkpoints-at 6" \
           "--levels 6 --checkpoints $d/ck2 --checkpoints-at 0,3"; do
  "$exe" sim --runs 4 --players seeded $bad >/dev/null 2>&1; [ $? -eq 2 ] || fail "sim $bad did not exit 2"
done
echo "ok (checkpoint)"
