#!/bin/sh
# window.json is read and written like a save file: a special file in its place or at one of its
# temporary names never hangs the start or the exit, nor is read without end; one that cannot be
# read is kept byte for byte. Runs on SDL's dummy video driver (window.json is a window's).
#   window_file.sh ROADGUN SCRATCH_DIR CASE
set -u
exe=$1 d=$2/$3 name=$3
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { echo "FAIL ($name): $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d" || exit 1
w=$d/window.json
good='{"width": 800, "height": 600, "fullscreen": false}'
# The game, with special files made at its own temporary names first: the shell's pid is the
# game's once it execs. `timeout` only stops a hang the case is there to catch.
run() {
    make=$1
    shift
    timeout 60 sh -c 'd=$1 make=$2 exe=$3; shift 3
        for n in 0 1 2 3; do t=$d/window.json.$$-$n.tmp; case $make in
            fifo) mkfifo "$t" ;; dir) mkdir "$t" ;; devzero) ln -s /dev/zero "$t" ;; esac; done
        exec "$exe" --frames 3 --data-dir "$d" "$@"' sh "$d" "$make" "$exe" "$@" >"$d/out" 2>"$d/err"
    rc=$?
    [ $rc -eq 124 ] && fail "the game hung"
    [ $rc -eq 0 ] || fail "exit $rc: $(cat "$d/err")"
}
# A window state the game wrote at its exit.
written() { [ -f "$w" ] && [ ! -L "$w" ] && grep -q '"width": [0-9]' "$w" || fail "no window.json written: $(ls -l "$d")"; }
says() { grep -q "$1" "$d/err" || fail "expected \"$1\" in: $(cat "$d/err")"; }

case $name in
fifo)
    mkfifo "$w"
    run none
    says 'window.json: damaged (not a regular file but a FIFO)'
    written ;;
directory)
    mkdir "$w"
    run none
    says 'window.json: damaged (not a regular file but a directory)'
    says 'window.json: save failed'
    [ -d "$w" ] || fail "the directory went" ;;
dev_zero)
    ln -s /dev/zero "$w"
    run none
    says 'window.json: damaged (not a regular file but a device)'
    written ;;
huge)
    head -c 1048576 /dev/zero | tr '\0' ' ' >"$w"
    run none
    says 'window.json: damaged (over 65536 bytes)'
    written ;;
unreadable)
    echo "$good" >"$w"
    chmod 000 "$w"
    before=$(cksum <"$w" 2>/dev/null || cat "$w" | cksum)
    if [ "$(id -u)" -eq 0 ]; then
        # Root reads anything: without the capabilities that let it, as any other user.
        command -v setpriv >/dev/null || { echo "ok ($name) skipped: root without setpriv cannot make a file unreadable"; exit 0; }
        exe_real=$exe
        exe=$d/as-any-user
        printf '#!/bin/sh\nexec setpriv --bounding-set=-dac_override,-dac_read_search "%s" "$@"\n' "$exe_real" >"$exe"
        chmod +x "$exe"
    fi
    run none
    says 'window.json: cannot read (Permission denied)'
    says 'window.json: not saved: its last read failed'
    chmod 600 "$w"
    [ "$(cksum <"$w")" = "$before" ] || fail "the unreadable window.json was changed" ;;
temporary_names)
    for make in fifo dir devzero; do
        rm -rf "$d"/window.json*
        mkfifo "$w.tmp" 2>/dev/null; [ $make = dir ] && { rm -f "$w.tmp"; mkdir "$w.tmp"; }
        run $make
        written
        # What a killed writer left is gone, but for a directory, which is no leftover of a save.
        left=$(ls "$d" | grep '\.tmp$')
        if [ $make = dir ]; then [ -n "$left" ] || fail "$make: the directories went"
        else [ -z "$left" ] || fail "$make: leftovers stayed: $left"; fi
    done ;;
*) fail "no such case" ;;
esac
echo "ok ($name)"
