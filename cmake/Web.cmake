# What the browser build finds differently (included before the libraries are looked for).
set(RG_WEB_PREFIX "${RG_WEB_PREFIX}" CACHE PATH "The web sysroot's install prefix")

# Emscripten's sysroot has an SDL2 config of its own, which turns on its downloading SDL port: the
# libraries' configs are the sysroot's, by name.
foreach(_rg_pkg SDL2 SDL2_image SDL2_ttf box2d harfbuzz freetype)
  set(${_rg_pkg}_DIR "${RG_WEB_PREFIX}/lib/cmake/${_rg_pkg}" CACHE PATH "" FORCE)
endforeach()

# The .pc files name the prefix they were built in; read them where they are now.
set(PKG_CONFIG_ARGN "--define-prefix" CACHE STRING "")
# OpenAL is Emscripten's own (WebAudio) and nlohmann-json is headers only: describe both here.
set(_rg_web_pc "${CMAKE_BINARY_DIR}/web-pkgconfig")
file(WRITE "${_rg_web_pc}/openal.pc"
  "Name: openal\nDescription: Emscripten's OpenAL over WebAudio\nVersion: 1.1\nLibs: -lopenal\nCflags:\n")
set(ENV{PKG_CONFIG_LIBDIR} "${_rg_web_pc}:$ENV{PKG_CONFIG_LIBDIR}")
set(nlohmann_json_DIR "${CMAKE_BINARY_DIR}/web-cmake")
file(WRITE "${nlohmann_json_DIR}/nlohmann_jsonConfig.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${RG_WEB_PREFIX}/include\")\n"
  "endif()\n")
file(WRITE "${nlohmann_json_DIR}/nlohmann_jsonConfigVersion.cmake"
  "set(PACKAGE_VERSION 3.11.2)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")

# SDL2_image decodes PNG and JPEG with its own stb code here, yet its config still asks for the
# two libraries' targets: nothing is linked for them. HarfBuzz's config names Threads::Threads,
# which here must stay empty: a threaded page needs cross-origin isolation.
foreach(_rg_image PNG::PNG JPEG::JPEG Threads::Threads)
  if(NOT TARGET ${_rg_image})
    add_library(${_rg_image} INTERFACE IMPORTED)
  endif()
endforeach()

# emcc puts its SDL1 headers on every include path: SDL2's must come first.
include_directories(BEFORE SYSTEM "${RG_WEB_PREFIX}/include/SDL2" "${RG_WEB_PREFIX}/include")
# Content errors are exceptions: Wasm's own exception handling (Emscripten's JS one costs a call
# through JavaScript on every call that may throw).
add_compile_options(-fwasm-exceptions)
# Emscripten's libc++ has only the Coroutines TS header (engine/core/Coroutine.hpp), which clang 14 flags.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The game as roadgun.js + roadgun.wasm, and the content a release ships packed as roadgun.data
# (loaded by roadgun.data.js into /content before the game starts; no tool scene, no test file).
# The page web/index.html loads the three; Node.js runs roadgun.js alone and reads build/web/content
# where it is (web/platform.js).
function(rg_web_app target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(web ${CMAKE_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
    "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s MIN_WEBGL_VERSION=1"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','IDBFS','NODEFS','addRunDependency','removeRunDependency']"
    -lidbfs.js -lnodefs.js -lopenal
    "SHELL:--pre-js ${web}/platform.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/platform.js)
  set(out $<TARGET_FILE_DIR:${target}>)
  add_custom_target(${target}_data ALL
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            python3 ${RG_EMSCRIPTEN_ROOT}/tools/file_packager.py ${out}/roadgun.data
            --preload ${RG_SHIPPED_CONTENT}@/content --js-output=${out}/roadgun.data.js
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${web}/page.js ${web}/page.css ${out}/
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the content into roadgun.data; the page beside it"
    VERBATIM)
  add_dependencies(${target}_data roadgun_shipped_content)
  # The sysroot's static libraries' own dependencies (their .pc files list them as private).
  target_link_libraries(${target} PRIVATE
    ${RG_WEB_PREFIX}/lib/libsndfile.a ${RG_WEB_PREFIX}/lib/libFLAC.a ${RG_WEB_PREFIX}/lib/libvorbisenc.a
    ${RG_WEB_PREFIX}/lib/libvorbisfile.a ${RG_WEB_PREFIX}/lib/libvorbis.a ${RG_WEB_PREFIX}/lib/libogg.a
    ${RG_WEB_PREFIX}/lib/libopus.a ${RG_WEB_PREFIX}/lib/libharfbuzz.a ${RG_WEB_PREFIX}/lib/libfreetype.a
    ${RG_WEB_PREFIX}/lib/libz.a)
endfunction()

# The sysroot's libraries are static only, and their configs name only the -static targets.
macro(rg_web_static_aliases)
  foreach(_rg_lib SDL2_image SDL2_ttf)
    if(NOT TARGET ${_rg_lib}::${_rg_lib} AND TARGET ${_rg_lib}::${_rg_lib}-static)
      add_library(${_rg_lib}::${_rg_lib} INTERFACE IMPORTED)
      set_target_properties(${_rg_lib}::${_rg_lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${_rg_lib}::${_rg_lib}-static)
    endif()
  endforeach()
endmacro()
