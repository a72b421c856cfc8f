#!/bin/sh
# roadgun sim's players: the groups' rows add up to the whole, a stocker spends the abilities it
# buys, a campaign that can never press Play again is counted as stranded, and the loadout probe
# starts its level with the stock it names.
#   sim_players.sh ROADGUN SCRATCH_DIR
set -u
exe=$1 d=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d" || exit 1
ROADGUN_SIM_PLAYER=$exe
export ROADGUN_SIM_PLAYER
col() { head -1 "$1" | tr ',' '\n' | grep -nx "$2" | cut -d: -f1; }

# Three players: thrifty at 0.20 and 1.00, a stocker at the middle skill, each its own group.
"$exe" sim --runs 3 --levels 3 --seed 5 --threads 3 --out "$d/pop.csv" >"$d/pop.txt" 2>"$d/err" || fail "sim exited $?: $(cat "$d/err")"
g=$(col "$d/pop.csv" group) n=$(col "$d/pop.csv" group_runs) f=$(col "$d/pop.csv" first_try_win)
[ -n "$g" ] && [ -n "$n" ] || fail "no group columns: $(head -1 "$d/pop.csv")"
[ "$(cut -d, -f"$g" "$d/pop.csv" | tail -n +2 | sort -u | tr '\n' ' ')" = \
  "all stocker/0.45-0.64/noads thrifty/0.20-0.44/noads thrifty/0.85-1.00/noads " ] ||
  fail "groups: $(cut -d, -f"$g" "$d/pop.csv" | sort -u)"
# Per level: the groups' runs, runs reaching it and first-try wins add up to the whole's.
awk -F, -v g="$g" -v n="$n" -v f="$f" 'NR > 1 {
    k = ($(g) == "all") ? "all" : "sum"
    runs[$1, k] += $(n); reached[$1, k] += $2; first[$1, k] += int($(f) * $(n) + 0.5); levels[$1] = 1 }
  END { for (l in levels) if (runs[l, "all"] != runs[l, "sum"] || reached[l, "all"] != reached[l, "sum"] ||
                              first[l, "all"] != first[l, "sum"] || runs[l, "all"] != 3) { print "level " l; bad = 1 }
        exit bad }' "$d/pop.csv" || fail "the groups do not add up: $(cat "$d/pop.csv")"
[ "$(grep -c '^group ' "$d/pop.txt")" = 3 ] || fail "a summary line a group: $(cat "$d/pop.txt")"

# Two players of one skill, a thrifty one and a stocker, checkpointed after level 2 and given
# coins enough to stock up for levels 3 to 10.
"$exe" sim --runs 2 --levels 2 --seed 7 --checkpoints "$d/ck" --out "$d/ck.csv" >/dev/null 2>"$d/err" || fail "sim: $(cat "$d/err")"
for k in 0 1; do
  [ -f "$d/ck/run$k/checkpoint.json" ] || fail "no checkpoint for run $k"
  cp -r "$d/ck/run$k" "$d/run$k.orig"
  "$exe" saves set cash.Coins=20000 --data-dir "$d/ck/run$k" >/dev/null 2>&1 || fail "saves set"
done
"$exe" sim --runs 2 --levels 10 --seed 7 --from "$d/ck" --out "$d/rich.csv" >"$d/rich.txt" 2>"$d/err" || fail "sim --from: $(cat "$d/err")"
b=$(col "$d/rich.csv" abilities_bought_mean) u=$(col "$d/rich.csv" abilities_used_per_attempt)
row() { grep "^$1,.*,$2,[0-9]*\$" "$d/rich.csv"; }
t=$(row 3 thrifty/0.45-0.64/noads) s=$(row 3 stocker/0.45-0.64/noads)
[ -n "$t" ] && [ -n "$s" ] || fail "no level 3 rows for both habits: $(cat "$d/rich.csv")"
# Rich, the thrifty player still keeps one of each; the stocker stocks up.
echo "$t" | awk -F, -v b="$b" '{ exit !($(b) <= 6) }' || fail "the thrifty player stocked up: $t"
echo "$s" | awk -F, -v b="$b" '{ exit !($(b) >= 12) }' || fail "the stocker did not stock up: $s"
# And it spends them: over the eight levels it presses at least as many as it bought.
grep ',stocker/0.45-0.64/noads,1$' "$d/rich.csv" | awk -F, -v b="$b" -v u="$u" '
  { bought += $(b); used += $(u) * $5 } END { print bought, used; exit !(bought >= 12 && used >= bought) }' >"$d/spent" ||
  fail "the stocker bought and used (abilities): $(cat "$d/spent")"

# No fuel and no coins at the garage after level 2: Play never opens, and both are stranded there.
for k in 0 1; do
  "$exe" saves set cash.Coins=0 cash.Fuel=0 --data-dir "$d/ck/run$k" >/dev/null 2>&1 || fail "saves set"
done
"$exe" sim --runs 2 --levels 4 --seed 7 --from "$d/ck" --out "$d/dry.csv" >"$d/dry.txt" 2>"$d/err" || fail "sim --from: $(cat "$d/err")"
# Where the fuel panel offers a unit for all the coins (a last resort the bot takes), they are
# rescued there instead, and counted apart.
stranded='^campaigns stranded (no fuel, too few coins for a refill, no ad watched): '
rescued='^campaigns rescued by the all-coins fuel offer: '
both='seed 7 (thrifty/0.45-0.64/noads, skill 0.60) at level 3'
if grep -q "${rescued}0 (0 rescues)\$" "$d/dry.txt"; then
  grep -q "${stranded}2 $both, seed 8 (stocker/0.45-0.64/noads, skill 0.60) at level 3\$" "$d/dry.txt" ||
    fail "stranded: $(grep stranded "$d/dry.txt")"
  grep -q '^group stocker/0.45-0.64/noads: 1 runs, 0 through level 4, stranded 1, rescued 0;' "$d/dry.txt" ||
    fail "the group's stranded: $(cat "$d/dry.txt")"
else
  grep -q "${stranded}0\$" "$d/dry.txt" && grep -q "${rescued}2 ([0-9]* rescues) $both ([0-9]*), seed 8 (stocker/0.45-0.64/noads, skill 0.60) at level 3 ([0-9]*)\$" "$d/dry.txt" ||
    fail "stranded and rescued: $(grep 'stranded\|rescued' "$d/dry.txt")"
fi
# With the ads the fuel panel's ad fills the tank: nobody is stranded.
"$exe" sim --runs 2 --levels 3 --seed 7 --ads --from "$d/ck" --out "$d/ads.csv" >"$d/ads.txt" 2>"$d/err" || fail "sim --ads: $(cat "$d/err")"
grep -q '^campaigns stranded (no fuel, too few coins for a refill, no ad watched): 0$' "$d/ads.txt" || fail "with ads: $(grep stranded "$d/ads.txt")"

# The probe: a stock of none of anything and of nine of everything, with coins to buy more. The
# level is played with the stock as given: nobody buys abilities on top of it, and only the nine
# are pressed.
for k in 0 1; do rm -rf "$d/ck/run$k" && cp -r "$d/run$k.orig" "$d/ck/run$k" && "$exe" saves set cash.Coins=20000 --data-dir "$d/ck/run$k" >/dev/null 2>&1; done
for s in 0 9; do
  "$exe" sim --runs 2 --levels 3 --seed 7 --from "$d/ck" --out "$d/stock$s.csv" \
    --stock medkit=$s,shield=$s,dynamite=$s,flashbang=$s,nitro=$s,turret=$s >"$d/stock$s.txt" 2>"$d/err" || fail "sim --stock: $(cat "$d/err")"
  grep -q "^stock at level 3: medkit=$s shield=$s dynamite=$s flashbang=$s nitro=$s turret=$s\$" "$d/stock$s.txt" || fail "the stock line: $(head -1 "$d/stock$s.txt")"
done
s0=$(grep '^3,.*,all,2$' "$d/stock0.csv" | cut -d, -f"$b","$u")
s9=$(grep '^3,.*,all,2$' "$d/stock9.csv" | cut -d, -f"$b","$u")
echo "$s0 $s9" | awk -F'[, ]' '{ exit !($1 == 0 && $3 == 0 && $2 < $4 && $4 >= 3) }' ||
  fail "bought and used a try: with none $s0, with nine of each $s9"
# --level N is the campaigns to N-1 and level N alone: the straight sim's row for it.
"$exe" sim --runs 2 --levels 3 --seed 7 --out "$d/straight.csv" >/dev/null 2>"$d/err" || fail "sim: $(cat "$d/err")"
"$exe" sim --runs 2 --level 3 --seed 7 --out "$d/probe.csv" >/dev/null 2>"$d/err" || fail "sim --level: $(cat "$d/err")"
[ "$(grep '^3,.*,all,2$' "$d/straight.csv")" = "$(grep '^3,.*,all,2$' "$d/probe.csv")" ] ||
  fail "--level 3 against the straight sim: $(grep ',all,' "$d/straight.csv" "$d/probe.csv")"
[ "$(grep -c ',all,2$' "$d/probe.csv")" = 1 ] || fail "--level reports its level alone: $(cat "$d/probe.csv")"
for bad in "--stock medkit=5" "--level 3 --stock medkit=x" "--level 3 --stock rocket=1" "--level 0" \
           "--level 3 --from $d/ck" "--players everyone" "--players seeded --levels 4 --from $d/ck"; do
  "$exe" sim --runs 2 --seed 7 $bad >/dev/null 2>&1; [ $? -eq 2 ] || fail "sim $bad did not exit 2"
done
echo "ok (sim players)"
