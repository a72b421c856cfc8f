#!/bin/sh
# Hostile files in the places the game reads and writes (beside the saves, which have their own):
# each case is a table of files and flags; every run must end (under `timeout`), with its exit code
# and one line saying what is wrong with which file.
#   hostile_files.sh ROADGUN CONTENT_DIR SCRATCH_DIR CASE
set -u
exe=$1 content=$2 d=$3/$4 name=$4
fail() { echo "FAIL ($name): $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d" || exit 1
# A data directory with saves, so no first-run line joins the ones under test.
"$exe" saves init --data-dir "$d/data" >/dev/null 2>&1 || fail "saves init"
root=false
[ "$(id -u)" = 0 ] && root=true

# run EXPECTED_EXIT EXPECTED_LINE ARGS...: the run ends with that exit code, and the lines it writes
# to stderr beside the game's own log ("[error] ...") are one: the expected text.
run() {
    want=$1 line=$2
    shift 2
    timeout 120 "$exe" "$@" >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 124 ] && fail "hung: $*"
    [ $rc -eq "$want" ] || fail "exit $rc, expected $want: $*: $(head -3 "$d/err")"
    grep -v '^\[' "$d/err" | grep -v '^ALSA lib' >"$d/said"
    [ "$(wc -l <"$d/said")" -eq 1 ] || fail "$(wc -l <"$d/said") lines, expected one: $*: $(head -3 "$d/said")"
    grep -qF -- "$line" "$d/said" || fail "\"$(cat "$d/said")\", expected \"$line\": $*"
}

# refused LINE ARGS...: a bad command line: exit code 2, the line, then the usage.
refused() {
    line=$1
    shift
    timeout 120 "$exe" "$@" >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 2 ] || fail "exit $rc, expected 2: $*: $(head -3 "$d/err")"
    [ "$(head -1 "$d/err")" = "$line" ] || fail "\"$(head -1 "$d/err")\", expected \"$line\": $*"
}

# special FILE KIND: makes FILE one of the files that is no file to read.
special() {
    rm -rf "$1"
    case $2 in
    fifo) mkfifo "$1" ;;
    directory) mkdir "$1" ;;
    zero) ln -s /dev/zero "$1" ;;
    unreadable) echo '{"events": []}' >"$1" && chmod 000 "$1" ;;
    huge) truncate -s 300M "$1" ;;  # sparse: past any bound, and nothing on the disk
    junk) echo 'not what it should be' >"$1" ;;
    esac
}
reason() {
    case $1 in
    fifo) echo "is a FIFO, not a file" ;;
    directory) echo "is a directory, not a file" ;;
    zero) echo "is a device, not a file" ;;
    unreadable) echo "cannot be read: Permission denied" ;;
    huge) echo "is larger than 256 MiB" ;;
    junk) echo "cannot be opened as a font" ;;
    esac
}
kinds="fifo directory zero unreadable huge"
# Root reads a file whatever its mode.
$root && kinds="fifo directory zero huge"

H="--headless --scene GamePlay --level 1 --data-dir $d/data"
case $4 in
input_files)
    for kind in $kinds; do
        special "$d/script.json" $kind
        run 1 "roadgun: $d/script.json: $(reason $kind)" $H --frames 5 --input "$d/script.json"
        run 1 "roadgun: $d/script.json: $(reason $kind)" $H --replay "$d/script.json"
    done
    # A replay runs to its last frame: one a trillion frames on would run for years.
    echo '{"seed": 1, "frameTimes": [0.016], "events": [{"frame": 1000000000000, "press": "M"}]}' >"$d/far.json"
    run 1 'events[0]: "frame" must be a frame number from 1 to 5184000 (a day at 60 frames a second)' \
        $H --replay "$d/far.json"
    echo '{"events": [{"frame": 5184000, "press": "M"}]}' >"$d/late.json"
    run 1 'events[0]: it reaches frame 5184001, past the last' $H --frames 5 --input "$d/late.json" ;;
font_faces)
    cp -r "$content" "$d/content" || fail "copy"
    face=$d/content/fonts/NotoSans-Regular.ttf
    for kind in $kinds junk; do
        special "$face" $kind
        why=$(reason $kind)
        # Too large for a script, but a font is read as it is drawn: this one is no font.
        [ $kind = huge ] && why=$(reason junk)
        ROADGUN_CONTENT=$d/content run 1 "fonts/Interface.json: faces: \"fonts/NotoSans-Regular.ttf\" $why" \
            --headless --frames 1 --data-dir "$d/data"
        grep -q '^roadgun: content error: ' "$d/said" || fail "not a content error: $(cat "$d/said")"
        chmod 644 "$face" 2>/dev/null
        rm -rf "$face" && cp "$content/fonts/NotoSans-Regular.ttf" "$face"
    done
    ROADGUN_CONTENT=$d/content timeout 120 "$exe" --headless --frames 1 --data-dir "$d/data" >/dev/null 2>&1 ||
        fail "the restored copy does not start" ;;
outputs_to_a_full_disk)
    # /dev/full takes every open and fails every write, as a full disk does.
    run 1 "roadgun: cannot write the trace file /dev/full: No space left on device" $H --frames 60 --trace /dev/full
    # A headless run is made for its files: it stops at the failure rather than play the level out.
    run 1 "roadgun: cannot write the trace file /dev/full: No space left on device" $H --autoplay --trace /dev/full
    grep -q 'result=' "$d/out" && fail "the bot played the level out on a failed trace: $(cat "$d/out")"
    run 1 "roadgun: screenshot of frame 2: /dev/full: cannot be written: No space left on device" \
        $H --frames 5 --screenshot 2:/dev/full
    run 1 "roadgun: /dev/full: cannot be written: No space left on device" $H --frames 5 --record /dev/full
    # Standard output: the run's summary, the usage, a dump of the saves and the balance report's CSV.
    for args in "$H --frames 5" "--help" "saves dump --data-dir $d/data" "sim --runs 1 --levels 1 --threads 1"; do
        timeout 300 "$exe" $args >/dev/full 2>"$d/err"
        rc=$?
        [ $rc -eq 1 ] || fail "$args to a full stdout: exit $rc"
        # The sim's summary goes to stderr beside the one line.
        [ "$(grep -c '^roadgun' "$d/err")" -eq 1 ] &&
            grep -qx "roadgun: cannot write to standard output: No space left on device" "$d/err" ||
            fail "$args: $(cat "$d/err")"
    done ;;
outputs_to_an_unwritable_path)
    # Below a regular file nothing can be made, not even by root; each is said before the run plays
    # a frame (no summary line).
    bad=/etc/passwd/x
    for out in "--trace $bad" "--screenshot 5:$bad" "--record $bad"; do
        what=$(echo "$out" | sed 's/--trace.*/the trace file/; s/--screenshot.*/the screenshot/; s/--record.*/the recording/')
        run 1 "roadgun: cannot write $what $bad: Not a directory" $H --frames 5 $out
        [ -s "$d/out" ] && fail "$out: the run played first: $(cat "$d/out")"
    done
    # The sim's report is said to be unwritable before a campaign starts.
    printf '#!/bin/sh\ntouch %s/played\nexec %s "$@"\n' "$d" "$exe" >"$d/player"
    chmod +x "$d/player"
    ROADGUN_SIM_PLAYER=$d/player run 1 "roadgun sim: cannot write $bad: Not a directory" \
        sim --runs 1 --levels 1 --threads 1 --out $bad
    [ -e "$d/played" ] && fail "the sim played before refusing its report" ;;
window_outputs_play_on)
    # In a window, a failed trace or screenshot is said once and the game plays on to its last frame.
    SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null timeout 300 "$exe" --scene GamePlay --level 1 --autoplay --frames 240 \
        --data-dir "$d/data" --trace /dev/full --screenshot 2:/dev/full --screenshot 240:"$d/last.png" >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 1 ] || fail "exit $rc: $(grep '^roadgun' "$d/err")"
    [ -s "$d/last.png" ] || fail "the last frame was not reached"
    [ "$(grep -c '^roadgun' "$d/err")" -eq 2 ] || fail "$(grep '^roadgun' "$d/err")"
    grep -qx 'roadgun: cannot write the trace file /dev/full: No space left on device' "$d/err" || fail "trace"
    grep -qx 'roadgun: screenshot of frame 2: /dev/full: cannot be written: No space left on device' "$d/err" ||
        fail "screenshot" ;;
refused_arguments)
    for flag in --data-dir --trace --input --record --replay; do
        refused "roadgun: $flag needs a path, got \"\"" --headless --frames 1 $flag ""
    done
    refused "roadgun: --screenshot 50:$d/late.png is past the last frame, --frames 10" \
        $H --frames 10 --screenshot 50:"$d/late.png"
    timeout 120 "$exe" $H --frames 10 --record "$d/rec.json" >/dev/null 2>&1 || fail "recording"
    run 2 "roadgun: --screenshot 50:$d/late.png is past the replay's last frame, 10" \
        --headless --scene GamePlay --level 1 --data-dir "$d/data" --replay "$d/rec.json" --screenshot 50:"$d/late.png"
    [ -e "$d/late.png" ] && fail "a refused screenshot left a file"
    # A dump reads: it makes no data directory.
    run 1 "roadgun saves: dump: there is no data directory $d/none" saves dump --data-dir "$d/none"
    [ -e "$d/none" ] && fail "dump made the data directory" ;;
hangup_keeps_the_window)
    # A closed terminal (SIGHUP) leaves the window as SIGTERM and closing it do: window.json written.
    for sig in TERM HUP; do
        rm -rf "$d/w"
        SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null timeout 120 "$exe" --data-dir "$d/w" >/dev/null 2>&1 &
        pid=$!
        # Playing once the first run's saves are there: the window opens before the title loads.
        until [ -s "$d/w/playerProgress.gsdata" ] || ! kill -0 $pid 2>/dev/null; do :; done
        kill -$sig $pid
        wait $pid
        rc=$?
        [ $rc -eq 0 ] || fail "SIG$sig: exit $rc"
        [ -s "$d/w/window.json" ] || fail "SIG$sig: no window.json"
    done ;;
*) fail "no such case" ;;
esac
echo "ok ($name)"
