#!/usr/bin/env bash
# Builds the arm64 sysroot the `arm64` preset compiles against and qemu runs from: Debian's :arm64
# libraries, downloaded with apt and unpacked under build/arm64-sysroot. Nothing is installed for
# arm64, so the amd64 -dev packages (which multiarch would force to the same versions) stay as they are.
# Idempotent: a finished sysroot is left alone unless its package list changed.
set -euo pipefail
cd "$(dirname "$0")/.."

dest="build/arm64-sysroot"
libs=(
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libharfbuzz-dev libfribidi-dev libfreetype-dev
  libopenal-dev libsndfile1-dev libbox2d-dev libcurl4-openssl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev
)
# Architecture-independent headers the host has installed, which a simulation would not list again.
indep=(nlohmann-json3-dev googletest)
# The cross toolchain brings its own C library headers; unpacking arm64's as well would shadow them.
skip=" libc6-dev linux-libc-dev libcrypt-dev "

stamp="$dest/.packages"
want="${libs[*]} ${indep[*]}"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -d "$dest/root/usr/include" ]; then
  exit 0
fi

# Only apt's own lists need root; the sysroot belongs to whoever builds.
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "arm64-sysroot: adding the arm64 architecture to apt (no package is installed for it)"
  $sudo dpkg --add-architecture arm64
  $sudo apt-get update -q
elif ! apt-cache show libsdl2-dev:arm64 >/dev/null 2>&1; then
  $sudo apt-get update -q
fi

# The closure of the libraries on arm64: a simulated install lists every arm64 package it would add.
names=$(apt-get install -s --no-install-recommends "${libs[@]/%/:arm64}" \
  | awk '/^Inst [^ ]+:arm64 /{sub(/:arm64$/, "", $2); print $2}' | sort -u)
[ -n "$names" ] || { echo "arm64-sysroot: apt found no arm64 packages" >&2; exit 1; }

rm -rf "$dest/root" "$dest/debs"
mkdir -p "$dest/root" "$dest/debs"
(
  cd "$dest/debs"
  # shellcheck disable=SC2086
  apt-get download -q $(for n in $names; do case "$skip" in *" $n "*) ;; *) echo "$n:arm64" ;; esac; done) \
    "${indep[@]}" 2>&1 | grep -v 'unsandboxed as root' || true
)
count=0
for deb in "$dest"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dest/root"
  count=$((count + 1))
done

# A few -dev symlinks are absolute (/lib/...): point them inside the sysroot.
find "$dest/root" -type l -lname '/*' | while read -r link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$dest/root$target")" "$link"
done
echo "$want" > "$stamp"
echo "arm64-sysroot: $count packages unpacked in $dest/root"
