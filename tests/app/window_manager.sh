#!/bin/sh
# The desktop window under a real window manager (openbox on Xvfb): ten starts keep its place
# (the frame's corner is what is saved and what the window manager is asked for), and a --size
# run next to a saved position opens wholly on the screen. Skips (exit 77) without Xvfb or openbox.
#   window_manager.sh ROADGUN SCRATCH_DIR
set -u
exe=$1 d=$2
fail() { echo "FAIL: $*"; cleanup; exit 1; }
for tool in Xvfb openbox xprop; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
rm -rf "$d" && mkdir -p "$d" || exit 1
xpid= wmpid=
cleanup() { [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null; [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; wait 2>/dev/null; }
# A free display: Xvfb writes its number once it takes connections.
mkfifo "$d/displayfd"
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -noreset 3>"$d/displayfd" >"$d/xvfb.log" 2>&1 &
xpid=$!
read -r display <"$d/displayfd" || fail "Xvfb did not start: $(cat "$d/xvfb.log")"
export DISPLAY=:$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# SDL's X11 driver loads libX11 and libdbus, whose own allocations a sanitizer build reports as
# leaks at exit (in libraries unloaded by then); the game's are checked by every dummy-driver run.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Xvfb may name its display a moment before it answers on it: wait for the root window first, or
# openbox can find no display to manage (-noreset: the server would otherwise start over when that
# first client leaves, and refuse openbox while it does).
tries=0
until xprop -root >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 20000 ] || fail "Xvfb does not answer on :$display: $(cat "$d/xvfb.log")"
    kill -0 "$xpid" 2>/dev/null || fail "Xvfb exited: $(cat "$d/xvfb.log")"
done
openbox >"$d/openbox.log" 2>&1 &
wmpid=$!
# The window manager is up once it has named itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -lt 20000 ] || fail "openbox did not start: $(cat "$d/openbox.log")"
    kill -0 "$wmpid" 2>/dev/null || fail "openbox exited: $(cat "$d/openbox.log")"
done

# SDL waits without end for the window manager to map a new window; on a loaded machine that wait
# has been seen to hang once in many starts, so a start that hangs is killed and tried once more.
run() {
    timeout -k 5 60 "$exe" --frames 30 --data-dir "$d/data" --verbose "$@" >"$d/out" 2>"$d/err"
    rc=$?
    if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
        echo "a start hung (exit $rc) and was tried once more" >>"$d/retries"
        timeout -k 5 60 "$exe" --frames 30 --data-dir "$d/data" --verbose "$@" >"$d/out" 2>"$d/err"
        rc=$?
    fi
    [ $rc -eq 0 ] || fail "run $* exited $rc: $(tail -3 "$d/err")"
}
mkdir -p "$d/data"
echo '{"width": 800, "height": 600, "x": 103, "y": 100, "fullscreen": false}' >"$d/data/window.json"
for start in 1 2 3 4 5 6 7 8 9 10; do
    run
    pos=$(tr -d ' \n' <"$d/data/window.json" | sed 's/.*"x":\(-\?[0-9]*\),"y":\(-\?[0-9]*\).*/\1,\2/')
    [ "$pos" = "103,100" ] || fail "start $start left the window at $pos, not 103,100"
done
grep -q 'frame at 103,100, client 800x600, frame [1-9]' "$d/err" || fail "no window frame seen: $(grep window "$d/err")"

# --size wider than fits at the saved x: the whole window, frame included, stays on the screen.
run --size 2520x1080
line=$(grep 'window at the end' "$d/err") || fail "no window line"
set -- $(echo "$line" | sed 's/.*frame at \(-\?[0-9]*\),\(-\?[0-9]*\), client \([0-9]*\)x\([0-9]*\), frame \([0-9]*\)\/\([0-9]*\)\/\([0-9]*\)\/\([0-9]*\).*/\1 \2 \3 \4 \5 \6 \7 \8/')
x=$1 y=$2 w=$3 h=$4 top=$5 left=$6 bottom=$7 right=$8
[ "$w" = 2520 ] && [ "$h" = 1080 ] || fail "--size 2520x1080 opened ${w}x$h"
[ "$x" -ge 0 ] && [ $((x + left + w + right)) -le 2560 ] && [ "$y" -ge 0 ] && [ $((y + top + h + bottom)) -le 1440 ] ||
    fail "the window hangs off the 2560x1440 screen: $line"
grep -q '"x": 103' "$d/data/window.json" || fail "--size changed the remembered window"
cleanup
echo "ok (window manager)"
[ -s "$d/retries" ] && cat "$d/retries"
exit 0
