#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Roadgun needs.
# Idempotent: asks apt only for what is missing, through sudo when not root.
#   scripts/setup.sh          the native build
#   scripts/setup.sh arm64    also the arm64 cross compilers, qemu and the arm64 sysroot
#   scripts/setup.sh web      also Emscripten and Chromium for the browser build
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev clang-format-14
  # engine libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libharfbuzz-dev libfribidi-dev libfreetype-dev
  libopenal-dev libsndfile1-dev libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3 time
  # fonts with Latin and Persian coverage
  fonts-dejavu-core fonts-noto-core
  # headless display and screenshots
  xvfb xauth imagemagick
  # a window manager for the window-placement test under Xvfb
  openbox x11-utils
  # asset generation and the balance plot
  sox ffmpeg python3-matplotlib
  # MS-NRBF interoperability tests
  mono-mcs mono-runtime libmono-corlib4.5-cil libmono-system-runtime-serialization4.0-cil
)

if [ "${1:-}" = web ]; then
  # The browser build: Emscripten and meson for the libraries built from Debian's sources
  # (scripts/web-sysroot.sh), and Chromium for the browser suite.
  packages+=(emscripten meson dpkg-dev nodejs chromium)
  # The browser suite's one npm package (web/test); a Node.js from elsewhere brings its own npm.
  command -v npm >/dev/null || packages+=(npm)
fi
if [ "${1:-}" = arm64 ]; then
  # Host programs only: the arm64 libraries are unpacked into a sysroot, never installed.
  packages+=(g++-aarch64-linux-gnu qemu-user)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${#missing[@]} missing packages: ${missing[*]}"
  $sudo apt-get update -q
  if [ "${1:-}" = arm64 ]; then
    # Other builds share this machine's packages: add, never upgrade, remove or downgrade.
    plan=$($sudo apt-get install -s --no-install-recommends "${missing[@]}")
    if echo "$plan" | grep -qE '^Remv |DOWNGRADED' ||
       ! echo "$plan" | grep -qE '^0 upgraded, [0-9]+ newly installed, 0 to remove'; then
      echo "$plan" | grep -E '^(Remv|Inst .*\[)|upgraded|DOWNGRADED' >&2
      echo "setup: installing the arm64 tools would change installed packages; not done" >&2
      exit 1
    fi
  fi
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  echo "setup: done"
fi

if [ "${1:-}" = arm64 ]; then
  bash scripts/arm64-sysroot.sh
fi
if [ "${1:-}" = web ]; then
  bash scripts/web-sysroot.sh
fi
