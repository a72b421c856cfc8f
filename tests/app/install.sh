#!/bin/sh
# What `cmake --install` ships, installed as a package would be, then played from where it landed:
#   install.sh BUILD_DIR SOURCE_DIR SCRATCH_DIR [EMULATOR...]
# No development-only file is installed, every other content file is, and the installed game opens
# on its title and plays a level from share/roadgun alone (a shipped piece that still needs a
# dev-only file fails to load there).
set -u
build=$1 source=$2 scratch=$3
shift 3
emulator="$*"
prefix=$scratch/prefix data=$scratch/data
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
fail() { echo "FAIL (install): $*"; exit 1; }

"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { rc=$?; cat "$scratch/install.log"; fail "cmake --install exited $rc"; }
shipped=$prefix/share/roadgun
test -x "$prefix/bin/roadgun" || fail "no bin/roadgun"
test -f "$shipped/build.json" || fail "no content in share/roadgun"

python3 "$source/tools/release_content.py" list "$build/content" >"$scratch/dev" || fail "the dev-only set could not be listed"
test -s "$scratch/dev" || fail "the dev-only set is empty"
while read -r f; do
  test -e "$shipped/$f" && fail "the dev-only $f was installed"
done <"$scratch/dev"
# Everything else of the content is there: the release leaves out the dev-only set and nothing more.
(cd "$build/content" && find . -type f | sed 's|^\./||' | sort) >"$scratch/all"
missing=$(sort "$scratch/dev" | comm -23 "$scratch/all" - | while read -r f; do test -f "$shipped/$f" || echo "$f"; done)
[ -z "$missing" ] || fail "not installed: $missing"

# Run from an empty folder with no content override: the installed game finds share/roadgun itself.
mkdir -p "$scratch/run" && cd "$scratch/run" || exit 1
# shellcheck disable=SC2086 # the emulator's words, split
play() { env -u ROADGUN_CONTENT $emulator "$prefix/bin/roadgun" --headless --data-dir "$data" "$@" >"$scratch/out" 2>"$scratch/err"; }
says() { grep -qE -- "$1" "$scratch/out" || { cat "$scratch/out" "$scratch/err"; fail "expected to see: $1"; }; }
play --frames 60 || { rc=$?; cat "$scratch/err"; fail "the title run exited $rc"; }
says "^frames=60 scene=FirstScene objects=[0-9]+"
play --scene GamePlay --level 1 --autoplay --seed 3 || { rc=$?; cat "$scratch/err"; fail "the level run exited $rc"; }
says "^level=1 result=(won|lost) "
# The tool scenes are not part of the release's build list.
for scene in $(sed -n 's|^scenes/\(.*\)\.json$|\1|p' "$scratch/dev"); do
  play --scene "$scene" --frames 1 && fail "the installed game started the dev-only scene $scene"
  grep -qF "there is no scene named \"$scene\"" "$scratch/err" || { cat "$scratch/err"; fail "$scene: no clear refusal"; }
done
echo "ok (install)"
