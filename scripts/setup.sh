#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Roadgun needs.
# Idempotent: asks apt only for what is missing, through sudo when not root.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  # engine libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libharfbuzz-dev libfreetype-dev
  libopenal-dev libsndfile1-dev libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # fonts with Latin and Persian coverage
  fonts-dejavu-core fonts-noto-core
  # headless display and screenshots
  xvfb xauth imagemagick
  # asset generation and the balance plot
  sox ffmpeg python3-matplotlib
  # MS-NRBF interoperability tests
  mono-mcs mono-runtime libmono-corlib4.5-cil libmono-system-runtime-serialization4.0-cil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${#missing[@]} missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
