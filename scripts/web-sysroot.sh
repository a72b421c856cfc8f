#!/usr/bin/env bash
# Builds the libraries of the browser build (the `web` preset) from Debian's own source packages with
# Emscripten, as static libraries under build/web-sysroot/prefix. Emscripten's ports download sources
# at build time, so none is used. The machine's apt set-up stays as it is: the deb-src entry and apt's
# lists for it live under build/web-sysroot/apt.
# Idempotent: a finished sysroot is left alone unless this script changed. About 10 minutes on 4 cores.
set -euo pipefail
cd "$(dirname "$0")/.."

dest="$PWD/build/web-sysroot"
P="$dest/prefix"
stamp="$dest/.built"
want=$(sha256sum "$0" | cut -c1-16)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -f "$P/lib/libSDL2.a" ]; then
  exit 0
fi
command -v emcc >/dev/null || { echo "web-sysroot: emcc missing (scripts/setup.sh web installs it)" >&2; exit 1; }

# Debian's emscripten runs its tools with the machine's node: they need Debian's acorn, and node's
# own fetch breaks the JavaScript this emscripten writes.
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_PATH="$P/lib/pkgconfig:$P/share/pkgconfig"
export PKG_CONFIG_LIBDIR="$EM_PKG_CONFIG_PATH"
export CFLAGS=-O2 CXXFLAGS=-O2
jobs=$(nproc)
node_emulator="$(command -v node);--no-experimental-fetch"
# emcmake's default emulator passes a flag today's node refuses, which quietly breaks try_run checks.
cm=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$P" "-DCMAKE_FIND_ROOT_PATH=$P" "-DCMAKE_PREFIX_PATH=$P"
    -DBUILD_SHARED_LIBS=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator")

mkdir -p "$dest/apt/sources" "$dest/apt/lists/partial" "$dest/apt/cache/archives/partial" "$dest/src" "$dest/b" "$P"
cat > "$dest/apt/sources/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$dest/apt/sources"
          -o "Dir::State::Lists=$dest/apt/lists" -o "Dir::Cache=$dest/apt/cache" -o "Debug::NoLocking=1")
packages=(zlib freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image box2d libogg libvorbis flac opus libsndfile fribidi)
need_sources=0
for p in "${packages[@]}"; do
  ls -d "$dest/src/$p"-* >/dev/null 2>&1 || ls "$dest/src/${p}_"*.dsc >/dev/null 2>&1 || need_sources=1
done
if [ "$need_sources" = 1 ]; then
  echo "web-sysroot: fetching Debian's sources: ${packages[*]}"
  apt-get "${apt_opts[@]}" update -q >/dev/null
  (cd "$dest/src" && apt-get "${apt_opts[@]}" source -q "${packages[@]}" 2>&1 | grep -vE 'unsandboxed|^(Reading|NOTICE|Please use|git clone)' || true)
fi
srcdir() { find "$dest/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | sort | tail -1; }

cat > "$dest/emscripten.cross" <<EOF
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
strip = 'emstrip'
pkgconfig = 'pkg-config'
exe_wrapper = ['node', '--no-experimental-fetch']
[properties]
pkg_config_libdir = '$P/lib/pkgconfig'
needs_exe_wrapper = true
[built-in options]
default_library = 'static'
c_args = ['-O2']
cpp_args = ['-O2']
[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
EOF

step() { echo "web-sysroot: $1"; }
cmake_lib() {  # NAME SOURCE-DIR ARGS...
  local name="$1" src="$2"
  shift 2
  step "$name"
  emcmake cmake -S "$src" -B "$dest/b/$name" "${cm[@]}" "$@" >"$dest/b/$name.log" 2>&1 ||
    { tail -30 "$dest/b/$name.log"; exit 1; }
  cmake --build "$dest/b/$name" -j "$jobs" >>"$dest/b/$name.log" 2>&1 || { tail -30 "$dest/b/$name.log"; exit 1; }
  cmake --install "$dest/b/$name" >>"$dest/b/$name.log" 2>&1 || { tail -30 "$dest/b/$name.log"; exit 1; }
}

step zlib
(cd "$(srcdir 'zlib-*')" && emconfigure ./configure --static "--prefix=$P" >"$dest/b/zlib.log" 2>&1 &&
  emmake make -j "$jobs" libz.a >>"$dest/b/zlib.log" 2>&1 && emmake make install >>"$dest/b/zlib.log" 2>&1) ||
  { tail -30 "$dest/b/zlib.log"; exit 1; }
cmake_lib freetype "$(srcdir 'freetype-*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
# HarfBuzz's CMake build adds no -pthread (its meson build does, which would make every user a
# threaded build needing cross-origin isolation).
cmake_lib harfbuzz "$(srcdir 'harfbuzz-*')" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF
cmake_lib sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib box2d "$(srcdir 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# PNG through stb and SVG through nanosvg, both inside SDL2_image's own sources.
cmake_lib sdl2-image "$(srcdir 'libsdl2-image-*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
  -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
cmake_lib sdl2-ttf "$(srcdir 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
cmake_lib ogg "$(srcdir 'libogg-*')" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_lib vorbis "$(srcdir 'libvorbis-*')" -DBUILD_TESTING=OFF
# libsndfile reads Ogg Vorbis only when Vorbis, FLAC and Opus are all there.
cmake_lib flac "$(srcdir 'flac-*')" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
  -DBUILD_TESTING=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF
# Opus's release tarball ships an incomplete CMake build: its autotools one serves.
step opus
(cd "$(srcdir 'opus-*')" && NODE_OPTIONS=--no-experimental-fetch emconfigure ./configure --disable-shared --enable-static --disable-extra-programs \
  --disable-doc --disable-stack-protector --disable-intrinsics --disable-rtcd "--prefix=$P" >"$dest/b/opus.log" 2>&1 &&
  emmake make -j "$jobs" >>"$dest/b/opus.log" 2>&1 && emmake make install >>"$dest/b/opus.log" 2>&1) ||
  { tail -30 "$dest/b/opus.log"; exit 1; }
cmake_lib sndfile "$(srcdir 'libsndfile-*')" -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
  -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF -DBUILD_REGTEST=OFF
step fribidi
reconf=()
[ -f "$dest/b/fribidi/build.ninja" ] && reconf=(--reconfigure)
meson setup "${reconf[@]}" "$dest/b/fribidi" "$(srcdir 'fribidi-*')" --cross-file "$dest/emscripten.cross" \
  "--prefix=$P" --libdir=lib --buildtype=release -Ddocs=false >"$dest/b/fribidi.log" 2>&1 ||
  { tail -30 "$dest/b/fribidi.log"; exit 1; }
ninja -C "$dest/b/fribidi" -j "$jobs" install >>"$dest/b/fribidi.log" 2>&1 || { tail -30 "$dest/b/fribidi.log"; exit 1; }
# nlohmann-json is headers only: the host's copy serves.
mkdir -p "$P/include"
cp -r /usr/include/nlohmann "$P/include/"

echo "$want" > "$stamp"
echo "web-sysroot: done ($P)"
