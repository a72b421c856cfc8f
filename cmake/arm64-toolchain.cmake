# Cross build for 64-bit ARM (what phones run) with Debian's aarch64-linux-gnu compilers, against the
# sysroot scripts/arm64-sysroot.sh unpacks, and run under qemu's user-mode emulator by ctest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

get_filename_component(RG_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot/root" ABSOLUTE)
if(NOT EXISTS "${RG_ARM64_SYSROOT}/usr/include")
  message(FATAL_ERROR "No arm64 sysroot at ${RG_ARM64_SYSROOT}: run scripts/setup.sh arm64")
endif()

# Libraries and their config files come from the sysroot only; programs (pkg-config, the compilers)
# from the host. The compiler keeps its own C library, so the sysroot is not passed as --sysroot.
set(CMAKE_FIND_ROOT_PATH "${RG_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${RG_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${RG_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${RG_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Debian keeps each architecture's generated headers (SDL's configuration, ...) in its own folder;
# a standard include directory stays when CMAKE_CXX_FLAGS is given on the command line.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${RG_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${RG_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu")

# The libraries' own dependencies (libSDL2 needs libasound, ...) are found at link time here; the
# last folder is libpulse's private one, which its run path names without the sysroot.
set(_rg_arm64_libdirs "${RG_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu:${RG_ARM64_SYSROOT}/lib/aarch64-linux-gnu")
string(APPEND _rg_arm64_libdirs ":${RG_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pulseaudio")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${RG_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu -Wl,-rpath-link,${_rg_arm64_libdirs}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")

# qemu maps the guest's /lib and /usr/lib into the sysroot, so its loader finds everything there.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${RG_ARM64_SYSROOT}")
