#!/bin/sh
# The desktop window remembers its size and full screen in window.json beside the saves; --size
# wins over it and leaves it alone; a damaged file opens the default window. Runs on SDL's dummy
# video driver (a 1024x768 desktop), reading each frame's size from its PNG header.
exe=$1 dir=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -rf "$dir"; mkdir -p "$dir"
size() { python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$1"; }
run() { "$exe" --frames 3 --data-dir "$dir" --screenshot 2:"$dir/shot.png" "$@" >/dev/null 2>&1 || { echo "run $* failed"; exit 1; }; }
expect() { got=$(size "$dir/shot.png"); [ "$got" = "$1" ] || { echo "$2: window $got, expected $1"; exit 1; }; }

run
test -f "$dir/window.json" || { echo "no window.json after a run"; exit 1; }
for f in playerCar playerCash playerWeapon playerAbility playerProgress; do
  grep -q window "$dir/$f.gsdata" && { echo "window state in $f.gsdata"; exit 1; }
done
echo '{"width": 800, "height": 600, "x": 10, "y": 40, "fullscreen": false}' > "$dir/window.json"
run; expect 800x600 "remembered size"
run --size 640x480; expect 640x480 "--size"
grep -q '"width": 800' "$dir/window.json" || { echo "--size changed the remembered window"; exit 1; }
echo '{"width": 800, "height": 600, "fullscreen": true}' > "$dir/window.json"
run; expect 1024x768 "remembered full screen"
grep -q '"fullscreen": true' "$dir/window.json" || { echo "full screen not kept"; exit 1; }
echo '{"width": "wide"' > "$dir/window.json"
run; expect 1024x720 "damaged file"
echo "ok (window state)"
