#!/bin/sh
# A hostile machine: each case gives a message and a safe path, never a crash.
#   hostile.sh ROADGUN CONTENT_DIR SCRATCH_DIR CASE
set -u
exe=$1 content=$2 d=$3/$4 name=$4
fail() { echo "FAIL ($name): $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d" || exit 1
case $4 in
no_window)
    SDL_VIDEODRIVER=nosuchdriver "$exe" --frames 10 --data-dir "$d/data" >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 1 ] || fail "exit $rc: $(cat "$d/err")"
    grep -q 'cannot open a window.*run with --headless' "$d/err" || fail "$(cat "$d/err")" ;;
no_audio_device)
    # A window (the dummy video driver) and no audio driver at all: the game plays on in silence.
    SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=none "$exe" --frames 30 --data-dir "$d/data" >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 0 ] || fail "exit $rc: $(cat "$d/err")"
    grep -q 'no audio device could be opened; the game plays without sound' "$d/err" || fail "$(cat "$d/err")" ;;
no_persian_face)
    cp -r "$content" "$d/content" && rm -f "$d/content"/fonts/NotoSansArabic-*.ttf
    ROADGUN_CONTENT=$d/content "$exe" --headless --scene PrepairingPage --frames 30 --screenshot 30:"$d/garage.png" \
        --data-dir "$d/data" >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 0 ] || fail "exit $rc: $(cat "$d/err")"
    [ -s "$d/garage.png" ] || fail "no frame drawn"
    grep -q 'fonts/Interface.json: faces: "fonts/NotoSansArabic-Regular.ttf" missing' "$d/err" || fail "$(cat "$d/err")" ;;
unwritable_data_dir)
    # A data directory that cannot be made (a file stands in its way; root may write anywhere
    # else): the bot plays two levels on first-run values, nothing is written, the player is told.
    touch "$d/file"
    "$exe" --headless --autoplay --levels 2 --data-dir "$d/file/data" --verbose >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 0 ] || fail "exit $rc: $(tail -3 "$d/err")"
    [ "$(grep -c '^level=[0-9]* result=' "$d/out")" = 2 ] || fail "$(cat "$d/out")"
    [ "$(grep -c 'save notice shown' "$d/err")" = 1 ] || fail "notices: $(grep -c 'save notice shown' "$d/err")" ;;
*) fail "no such case" ;;
esac
echo "ok ($name)"
