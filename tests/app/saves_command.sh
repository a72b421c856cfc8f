#!/bin/sh
# The `roadgun saves` command run as a tester would, one case per call:
#   saves_command.sh ROADGUN SCRATCH_DIR CASE
set -u
exe=$1 scratch=$2 case=$3
d=$scratch/$case
rm -rf "$d" && mkdir -p "$d" || exit 1
fail() { echo "FAIL ($case): $*"; exit 1; }
run() { "$exe" saves "$@" >"$d/out" 2>"$d/err"; echo $? >"$d/rc"; }
rc() { cat "$d/rc"; }
says() { grep -qF -- "$1" "$d/out" "$d/err" || { cat "$d/out" "$d/err"; fail "expected to see: $1"; }; }
compact() { tr -d ' \n' <"$d/out"; }

case $case in
fifo_never_blocks)
  # A FIFO in place of a save file is a damaged record: no command and no start-up waits on it.
  run init --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "init exited $(rc)"
  rm "$d/data/playerCar.gsdata" "$d/data/playerCash.gsdata"
  mkfifo "$d/data/playerCar.gsdata" "$d/data/playerCash.gsdata"
  run dump --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "dump exited $(rc)"
  compact | grep -qF '"car":null,"cash":null,"weapon":{' || fail "dump printed $(compact)"
  says "playerCar.gsdata: damaged save (not a regular file but a FIFO)"
  run init --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "init exited $(rc)"
  says "saved data exists"
  "$exe" --headless --frames 30 --data-dir "$d/data" >"$d/out" 2>"$d/err" || fail "the game exited $?"
  says "scene=FirstScene"
  test -p "$d/data/playerCar.gsdata" || fail "the start-up replaced the FIFO"
  ;;
init_into_a_file)
  # A data directory that is a file: init cannot do its job, says why and exits non-zero.
  echo "not a directory" >"$d/file"
  run init --data-dir "$d/file"; [ "$(rc)" = 1 ] || fail "init exited $(rc)"
  says "playerCar.gsdata: cannot read (Not a directory)"
  says "cannot tell whether saved data exists"
  grep -q "saved data exists in" "$d/out" && fail "init claimed saved data exists"
  run dump --data-dir "$d/file"; [ "$(rc)" = 1 ] || fail "dump exited $(rc)"
  run set cash.Coins=5 --data-dir "$d/file"; [ "$(rc)" = 1 ] || fail "set exited $(rc)"
  [ "$(cat "$d/file")" = "not a directory" ] || fail "the file changed"
  ;;
init_twice)
  run init --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "init exited $(rc)"
  says "first run: wrote the five save files"
  run init --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "init exited $(rc)"
  says "saved data exists"
  ;;
init_writes_only_what_is_missing)
  # A lost car file is a first run, but init writes only the missing files and says which it kept.
  run init --data-dir "$d/data"
  run set cash.Coins=321 --data-dir "$d/data"
  rm "$d/data/playerCar.gsdata" "$d/data/playerWeapon.gsdata"
  cash=$(od -An -tx1 "$d/data/playerCash.gsdata")
  run init --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "init exited $(rc)"
  says "first run: wrote playerCar.gsdata and playerWeapon.gsdata; kept what was there: playerCash.gsdata, playerAbility.gsdata and playerProgress.gsdata in $d/data"
  grep -q "five" "$d/out" && fail "init claimed it wrote the five files"
  [ "$(od -An -tx1 "$d/data/playerCash.gsdata")" = "$cash" ] || fail "the cash file changed"
  # A kept file that is damaged is named, and init does not call the data whole.
  rm "$d/data/playerCar.gsdata" && echo "not a record" >"$d/data/playerAbility.gsdata"
  run init --data-dir "$d/data"; [ "$(rc)" = 1 ] || fail "init exited $(rc)"
  says "first run, but not every save file loads in $d/data: wrote playerCar.gsdata; kept what was there: playerCash.gsdata, playerWeapon.gsdata, playerAbility.gsdata (damaged) and playerProgress.gsdata"
  [ "$(cat "$d/data/playerAbility.gsdata")" = "not a record" ] || fail "the damaged file was replaced"
  ;;
set_changes_only_what_it_names)
  run init --data-dir "$d/data"
  # A tester's odd record: an id outside the cars and a short array are saved as given, with a note.
  run set car.currentId=9 'car.level=[1,2,3]' --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "set exited $(rc)"
  says "car: note: saved as given, but the game reads it mended (currentId: 9 is not a car (0 to 6), read as 0)"
  says "car: note: saved as given, but the game reads it mended (level: 3 entries, padded to 7 with 0)"
  run set 'car.hasTurret[1]=true' 'car.purchased[8]=true' --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "set exited $(rc)"
  says "car.purchased: lengthened from 7 to 9 entries"
  says "saved car"
  run dump --data-dir "$d/data"
  compact | grep -qF '"car":{"currentId":9,"level":[1,2,3],"hasTurret":[false,true,false,false,false,false,false],"purchased":[true,false,false,false,false,false,true,false,true]}' \
    || fail "dump printed $(compact)"
  # A missing file starts from the first-run values, and says so.
  rm "$d/data/playerCash.gsdata"
  run set cash.Coins=500 --data-dir "$d/data"; [ "$(rc)" = 0 ] || fail "set exited $(rc)"
  says "cash: no file: starting from the first-run values"
  run dump --data-dir "$d/data"
  compact | grep -qF '"cash":{"Coins":500,"Fuel":5}' || fail "dump printed $(compact)"
  ;;
set_refuses_an_unreadable_file)
  # A weapon file that cannot be read (a symlink loop): set changes nothing and exits non-zero.
  run init --data-dir "$d/data"
  rm "$d/data/playerWeapon.gsdata" && ln -s playerWeapon.gsdata "$d/data/playerWeapon.gsdata"
  cash=$(od -An -tx1 "$d/data/playerCash.gsdata")
  run set cash.Coins=7 weapon.id=2 --data-dir "$d/data"; [ "$(rc)" = 1 ] || fail "set exited $(rc)"
  says "playerWeapon.gsdata: cannot read (Too many levels of symbolic links)"
  says "set: weapon could not be read: nothing changed"
  test -L "$d/data/playerWeapon.gsdata" || fail "the weapon file was replaced"
  [ "$(od -An -tx1 "$d/data/playerCash.gsdata")" = "$cash" ] || fail "the cash file changed"
  run dump --data-dir "$d/data"; [ "$(rc)" = 1 ] || fail "dump exited $(rc)"
  compact | grep -qF '"weapon":null' || fail "dump printed $(compact)"
  ;;
*) fail "no such case" ;;
esac
echo "ok ($case)"
