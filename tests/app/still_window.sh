#!/bin/sh
# A window presents a frame only when it would show something new: the still title once, again when
# a key brings the focus ring, and a level in play every frame. Runs on SDL's dummy video driver and
# reads the count the window logs at the end.
exe=$1 dir=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -rf "$dir"; mkdir -p "$dir"
echo '{"events": [{"frame": 60, "key": "down", "name": "Tab"}, {"frame": 61, "key": "up", "name": "Tab"}]}' > "$dir/tab.json"
presents() { "$exe" --frames 120 --verbose --data-dir "$dir" "$@" 2>&1 | sed -n 's/.*frames presented: \([0-9]*\) of 120.*/\1/p'; }
check() { [ -n "$1" ] && [ "$1" -ge "$2" ] && [ "$1" -le "$3" ] || { echo "$4: $1 frames presented, expected $2 to $3"; exit 1; }; }
still=$(presents --scene FirstScene)
check "$still" 1 3 "still title"
ring=$(presents --scene FirstScene --input "$dir/tab.json")
check "$ring" $((still + 1)) $((still + 3)) "focus ring by a key"
check "$(presents --scene GamePlay --level 1)" 120 120 "level in play"
echo "ok (still window)"
