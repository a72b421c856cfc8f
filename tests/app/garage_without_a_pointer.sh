#!/bin/sh
# The garage from the command line with a scripted pad, then scripted keys, and no touch: the ring
# goes from Play to the weapon tab, walks the weapon list to its last weapon (out of view at
# first) and buys it. The saves must hold it, bought and equipped.
#   garage_without_a_pointer.sh ROADGUN SCRATCH_DIR
set -u
exe=$1 d=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$d" && mkdir -p "$d" || exit 1
script() {  # DEVICE: the session as one --input file, a press every fourth frame
    python3 - "$1" <<'PY'
import json, sys
pad = sys.argv[1] == "pad"
steps = ["Down", "Left", "Left", "Up", "Press"] + ["Right"] * 6 + ["Press"]
names = {"Down": ("DpadDown", "Tab"), "Left": ("DpadLeft", "LeftArrow"), "Up": ("DpadUp", "UpArrow"),
         "Right": ("DpadRight", "RightArrow"), "Press": ("A", "Return")}
events = [{"frame": 3, "pad": "added", "id": 0}] if pad else []
for k, step in enumerate(steps):
    button, key = names[step]
    events.append({"frame": 6 + 4 * k, "padPress": button} if pad else {"frame": 6 + 4 * k, "press": key})
print(json.dumps({"events": events}))
PY
}
for device in pad keys; do
    data=$d/$device
    "$exe" saves init --data-dir "$data" >/dev/null 2>&1
    "$exe" saves set cash.Coins=20000 progress.level=5 progress.isPersian=false --data-dir "$data" >/dev/null ||
        fail "$device: saves set exited $?"
    script $device >"$d/$device.json" || fail "$device: cannot write the script"
    "$exe" --headless --scene PrepairingPage --data-dir "$data" --input "$d/$device.json" --frames 70 \
        --trace "$d/$device.jsonl" >/dev/null 2>"$d/err" || fail "$device: the game exited $?: $(cat "$d/err")"
    grep -q '"item":"weapon5".*"result":"paid"' "$d/$device.jsonl" || fail "$device: no paid purchase of weapon 5"
    weapon=$("$exe" saves dump --data-dir "$data" | tr -d ' \n' | grep -o '"weapon":{[^}]*}')
    [ "$weapon" = '"weapon":{"id":5,"purchased":[true,false,false,false,false,true],"level":[0,0,0,0,0,0]}' ] ||
        fail "$device: the weapon record is $weapon"
done
echo "ok (garage without a pointer)"
