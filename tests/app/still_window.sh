#!/bin/sh
# A window presents a frame only when it would show something new: the still title once, again when
# a key brings the focus ring, and a level in play every frame. Runs on SDL's dummy video driver and
# reads the count the window logs at the end. --frame-stats writes a line for each frame presented.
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
shown=$(presents --scene FirstScene --input "$dir/tab.json" --frame-stats "$dir/f.csv")
lines=$(($(wc -l < "$dir/f.csv") - 1))
[ "$lines" -eq "$shown" ] || { echo "frame stats: $lines lines for $shown frames presented"; exit 1; }
# The time since the start is at least the frame's own, which is more than nothing.
awk -F, 'NR == 1 && $13 != "since_start_ms" {exit 1} NR > 1 && !($3 > 0 && $13 >= $3) {exit 1}' "$dir/f.csv" ||
  { echo "frame stats: $(head -2 "$dir/f.csv")"; exit 1; }
echo "ok (still window)"
