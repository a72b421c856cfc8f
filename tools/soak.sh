#!/bin/bash
# The night's soak: the bot plays the whole campaign (title, levels, end panels, garage) once per
# seed in the sanitizer build, with leak checks on, seeds in parallel on every core. Any sanitizer
# report, crash or non-zero exit fails the soak.
#
#   tools/soak.sh [--seeds N] [--first S] [--jobs J] [--levels N] [--draw] [--exe PATH] [--out DIR]
#
#   --seeds N   seeds to play (10), starting at --first (1)
#   --jobs J    processes at once (all cores)
#   --levels N  attempts per seed (0: the whole campaign, until level 90 is won)
#   --draw      draw every frame offscreen (320x180) as a window would, so the renderer's textures
#               and text go through the sanitizers too (about 20 times longer)
#   --exe PATH  the game (build/asan/app/roadgun)
#   --out DIR   logs and data directories (build/soak)
#
# A campaign the bot cannot finish on its own (out of fuel and coins) is topped up with five fuel
# and 2000 coins (for the upgrades that get it past the level that stopped it) through
# `roadgun saves set`, and goes on with the next seed of that run, so every seed reaches level 90
# however the balance falls; the summary says how often that happened.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
seeds=10 first=1 jobs=$(nproc) levels=0 exe=$here/build/asan/app/roadgun out=$here/build/soak one= draw=
while [ $# -gt 0 ]; do
    case $1 in
        --seeds) seeds=$2; shift 2 ;;
        --first) first=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --levels) levels=$2; shift 2 ;;
        --draw) draw=--draw; shift ;;
        --exe) exe=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --one) one=$2; shift 2 ;;
        *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$exe" ] || { echo "soak.sh: no game at $exe (cmake --build --preset asan)" >&2; exit 2; }

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=report_objects=1

# One seed's campaign; prints its summary line.
play() {
    local seed=$1 dir=$out/seed$1 start=$SECONDS runs=0 topups=0 attempts=0 reached=1 left=$levels
    rm -rf "$dir" && mkdir -p "$dir"
    while :; do
        runs=$((runs + 1))
        local log=$dir/run$runs.log args=(--headless --autoplay --seed $((seed + 1000 * (runs - 1))) --data-dir "$dir/data")
        [ "$left" -gt 0 ] && args+=(--levels "$left")
        [ -n "$draw" ] && args+=(--draw --size 320x180)
        "$exe" "${args[@]}" >"$dir/run$runs.out" 2>"$log"
        local rc=$?
        if [ $rc -ne 0 ] || grep -q 'Sanitizer\|runtime error:' "$log"; then
            echo "seed=$seed FAIL run=$runs exit=$rc log=$log"
            grep -m3 'ERROR\|runtime error:\|SUMMARY' "$log" | sed 's/^/  /'
            return 1
        fi
        local line n
        line=$(tail -1 "$dir/run$runs.out")
        coins=$(echo "$line" | sed -n 's/.* coins=\(-\?[0-9]*\).*/\1/p')
        n=$(echo "$line" | sed -n 's/.*attempts=\([0-9]*\).*/\1/p')
        reached=$(echo "$line" | sed -n 's/.*reached=\([0-9]*\).*/\1/p')
        attempts=$((attempts + ${n:-0}))
        if [ "$levels" -gt 0 ]; then
            left=$((levels - attempts))
            [ "$left" -le 0 ] && break
        fi
        [ "${reached:-0}" -ge 91 ] && break
        if grep -q 'bot stopped: outOfFuel' "$log"; then
            "$exe" saves set cash.Fuel=5 cash.Coins=$((${coins:-0} + 2000)) --data-dir "$dir/data" >/dev/null 2>>"$log" ||
                { echo "seed=$seed FAIL topping up"; return 1; }
            topups=$((topups + 1))
        elif [ "${n:-0}" -eq 0 ]; then
            echo "seed=$seed FAIL the bot stopped at level $reached: $(grep 'bot stopped' "$log")"
            return 1
        fi
        [ $runs -ge 50 ] && { echo "seed=$seed FAIL still at level $reached after $runs runs"; return 1; }
    done
    echo "seed=$seed ok attempts=$attempts reached=$reached runs=$runs topups=$topups seconds=$((SECONDS - start))"
}

if [ -n "$one" ]; then play "$one"; exit; fi

mkdir -p "$out"
start=$SECONDS
echo "soak: $seeds seeds from $first, $jobs at once, $exe"
seq "$first" $((first + seeds - 1)) |
    xargs -P "$jobs" -I{} "$0" --one {} --levels "$levels" $draw --exe "$exe" --out "$out" | tee "$out/summary.txt"
failed=$(grep -c FAIL "$out/summary.txt")
passed=$(grep -c ' ok ' "$out/summary.txt")
echo "soak: $passed passed, $failed failed in $((SECONDS - start)) s"
[ "$failed" -eq 0 ] && [ "$passed" -eq "$seeds" ]
