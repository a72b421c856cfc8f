# The browser build: Emscripten's own toolchain, against the libraries scripts/web-sysroot.sh builds
# from Debian's source packages into build/web-sysroot/prefix (nothing is downloaded: no ports).
find_program(RG_EMCC emcc REQUIRED)
get_filename_component(RG_EMCC_REAL "${RG_EMCC}" REALPATH)
get_filename_component(RG_EMSCRIPTEN_ROOT "${RG_EMCC_REAL}" DIRECTORY)
include("${RG_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

get_filename_component(RG_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-sysroot/prefix" ABSOLUTE)
if(NOT EXISTS "${RG_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web sysroot at ${RG_WEB_PREFIX}: run scripts/setup.sh web")
endif()
# Emscripten's toolchain finds things inside its own sysroot only; the prefix is searched first.
list(PREPEND CMAKE_FIND_ROOT_PATH "${RG_WEB_PREFIX}")
set(CMAKE_PREFIX_PATH "${RG_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${RG_WEB_PREFIX}/lib/pkgconfig:${RG_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# emcmake's default emulator passes a flag Node.js 20 refuses, and Node's own fetch breaks
# Emscripten 3.1.6's loader.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
