#!/bin/sh
# roadgun sim as a designer runs it: the same seeds give the same report whatever the number of
# processes, each row agrees with the campaign played on its own, and bad usage exits 2.
#   sim.sh ROADGUN SCRATCH_DIR
set -u
exe=$1 d=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d" || exit 1
# The campaigns run the program under test, also when it is an emulator's wrapper.
ROADGUN_SIM_PLAYER=$exe
export ROADGUN_SIM_PLAYER
"$exe" sim --runs 3 --levels 3 --seed 5 --threads 1 --out "$d/one.csv" >"$d/one.txt" 2>"$d/err" || fail "sim exited $?: $(cat "$d/err")"
"$exe" sim --runs 3 --levels 3 --seed 5 --threads 3 --out "$d/three.csv" >"$d/three.txt" 2>"$d/err" || fail "sim exited $?: $(cat "$d/err")"
cmp -s "$d/one.csv" "$d/three.csv" || fail "one process and three disagree: $(diff "$d/one.csv" "$d/three.csv")"
cmp -s "$d/one.txt" "$d/three.txt" || fail "the summaries disagree"
[ "$(grep -c ',all,3$' "$d/one.csv")" = 3 ] || fail "expected three levels of all the runs: $(cat "$d/one.csv")"
head -1 "$d/one.csv" | grep -q '^level,runs_reached,first_try_win,within_two_win,attempts_mean,' || fail "header: $(head -1 "$d/one.csv")"
grep -q '^campaigns through level 3: [0-3] of 3$' "$d/one.txt" || fail "summary: $(cat "$d/one.txt")"
# Rates are shares of the runs, the first try within the two.
awk -F, 'NR > 1 && ($3 < 0 || $3 > $4 || $4 > 1 || ($2 > 0 && $5 < 1)) { bad = 1 } END { exit bad }' "$d/one.csv" ||
  fail "a rate out of order: $(cat "$d/one.csv")"
# One run's row is its campaign's: attempts and coins per level, played again on its own with the trace.
# The sim gives each campaign its player's skill and says which.
"$exe" sim --runs 1 --levels 2 --seed 9 --out "$d/single.csv" >"$d/single.txt" 2>"$d/err" || fail "sim exited $?"
skill=$(sed -n 's/^bot skill: mean \([0-9.]*\), min \1, max \1$/\1/p' "$d/single.txt")
[ -n "$skill" ] || fail "no skill in the summary: $(cat "$d/single.txt")"
"$exe" --headless --autoplay --seed 9 --set bot.lastLevel=2 --set bot.skill="$skill" --data-dir "$d/data" \
  --trace "$d/t.jsonl" >/dev/null 2>&1 || fail "the campaign exited $?"
# Attempts, coins and seconds per level from the trace: each levelEnd belongs to the levelStart
# before it. The seconds tell a campaign played at another skill (it fires less and takes longer).
awk '/"event":"levelStart"/ { match($0, /"level":[0-9]+/); l = substr($0, RSTART + 8, RLENGTH - 8); n[l]++ }
     /"event":"levelEnd"/ { match($0, /"coins":[0-9]+/); c[l] += substr($0, RSTART + 8, RLENGTH - 8)
                            match($0, /"t":[0-9.]+/); s[l] += substr($0, RSTART + 4, RLENGTH - 4) }
     END { for (l in n) printf "%s %s %s %.1f\n", l, n[l], c[l], s[l] }' "$d/t.jsonl" | sort -n >"$d/expected"
[ "$(wc -l <"$d/expected")" = 2 ] || fail "the campaign did not play levels 1 and 2: $(cat "$d/expected")"
while read -r level tries coins seconds; do
  row=$(grep "^$level,.*,all,1\$" "$d/single.csv")
  echo "$row" | awk -F, -v t="$tries" -v c="$coins" -v s="$seconds" '{ exit !($5 == t && $7 == c && $10 == s) }' ||
    fail "level $level: row $row, trace $tries attempts, $coins coins and $seconds seconds"
done <"$d/expected"
for bad in "--runs 0" "--levels 91" "--threads x" "--frobnicate" "--out"; do
  "$exe" sim $bad >/dev/null 2>&1; [ $? -eq 2 ] || fail "sim $bad did not exit 2"
done
echo "ok (sim)"
