#!/bin/sh
# One game per data directory: a second game, or `saves set` beside a running one, refuses with
# exit 1 and changes nothing, so the records are those of one game's run; a game killed with
# SIGKILL leaves no lock behind, and its leftovers go at the next start. The first game is the
# bot's campaign, stopped (SIGSTOP) once it has printed its first level's line, when it certainly
# holds the lock.
#   one_game.sh ROADGUN SCRATCH_DIR CASE
set -u
exe=$1 d=$2/$3 name=$3
fail() { echo "FAIL ($name): $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d/a" "$d/b" || exit 1
# exec: in the background, $! is the game itself, not a shell around it.
campaign() { exec "$exe" --headless --autoplay --levels 4 --seed 5 --data-dir "$1"; }
# Every file's name and bytes: what "changes nothing" compares.
snapshot() { (cd "$1" && for f in $(ls -A | sort); do echo "$f $(cksum <"$f")"; done); }
records() { for f in playerCar playerCash playerWeapon playerAbility playerProgress; do cat "$1/$f.gsdata"; done | cksum; }

start_first() {
    mkfifo "$d/fifo" || exit 1
    campaign "$d/a" >"$d/fifo" 2>"$d/first.err" &
    pid=$!
    exec 3<"$d/fifo"
    read -r first <&3 || fail "the first game printed nothing: $(cat "$d/first.err")"
    kill -STOP "$pid"
    # Stopped once the kernel says so (T), not merely signalled.
    until grep -q '^[0-9]* (.*) T' "/proc/$pid/stat"; do :; done
}
finish_first() {
    kill -CONT "$pid"
    rest=$(cat <&3)
    wait "$pid" || fail "the first game exited $?: $(tail -3 "$d/first.err")"
    exec 3<&-
}

case $name in
second_game)
    (campaign "$d/b") >"$d/alone.out" 2>/dev/null || fail "the game alone exited $?"
    start_first
    before=$(snapshot "$d/a")
    (campaign "$d/a") >"$d/second.out" 2>"$d/second.err"
    rc=$?
    [ $rc -eq 1 ] || fail "the second game exited $rc"
    [ "$(grep -c 'another Roadgun is using the data directory' "$d/second.err")" = 1 ] ||
        fail "the second game said: $(cat "$d/second.err")"
    [ ! -s "$d/second.out" ] || fail "the second game played: $(cat "$d/second.out")"
    [ "$(snapshot "$d/a")" = "$before" ] || fail "the second game changed the directory"
    finish_first
    [ "$(printf '%s\n%s\n' "$first" "$rest")" = "$(cat "$d/alone.out")" ] || fail "the first game played otherwise"
    [ "$(records "$d/a")" = "$(records "$d/b")" ] || fail "the records are not those of one game's run" ;;
saves_set)
    start_first
    before=$(snapshot "$d/a")
    "$exe" saves set cash.Coins=5 --data-dir "$d/a" >"$d/set.out" 2>"$d/set.err"
    rc=$?
    [ $rc -eq 1 ] || fail "saves set exited $rc"
    grep -q 'another Roadgun is using .*nothing changed' "$d/set.err" || fail "saves set said: $(cat "$d/set.err")"
    "$exe" saves init --data-dir "$d/a" >/dev/null 2>&1
    [ $? -eq 1 ] || fail "saves init ran beside the game"
    [ "$(snapshot "$d/a")" = "$before" ] || fail "saves set changed the directory"
    # A dump only reads: it needs no lock.
    "$exe" saves dump --data-dir "$d/a" | grep -q '"Coins"' || fail "saves dump refused beside the game"
    finish_first
    "$exe" saves set cash.Coins=5 --data-dir "$d/a" >/dev/null || fail "saves set refused after the game"
    "$exe" saves dump --data-dir "$d/a" | tr -d ' \n' | grep -q '"Coins":5,' || fail "the edit was not saved" ;;
killed_game)
    start_first
    { kill -9 "$pid"; wait "$pid"; } 2>/dev/null
    exec 3<&-
    : >"$d/a/playerCash.gsdata.999999-0.tmp"
    : >"$d/a/window.json.999999-1.tmp"
    "$exe" --headless --frames 30 --data-dir "$d/a" >"$d/next.out" 2>"$d/next.err" ||
        fail "the next start exited $?: $(cat "$d/next.err")"
    grep -q 'scene=FirstScene' "$d/next.out" || fail "$(cat "$d/next.out")"
    ls "$d/a" | grep -q '\.tmp$' && fail "leftovers stayed: $(ls "$d/a")"
    "$exe" saves set cash.Fuel=4 --data-dir "$d/a" >/dev/null || fail "saves set refused after the kill" ;;
*) fail "no such case" ;;
esac
echo "ok ($name)"
