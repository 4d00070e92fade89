# Cross-compiling for 64-bit Arm Linux with Debian's cross compiler, against a
# sysroot made from Debian's arm64 packages (tools/cross/make_sysroot.py; the
# folder comes from -DARM64_SYSROOT=... or the ARM64_SYSROOT environment
# variable). Programs built here run through qemu-aarch64 with the sysroot
# as its library prefix, which is how CTest starts the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT ARM64_SYSROOT)
  set(ARM64_SYSROOT "$ENV{ARM64_SYSROOT}")
endif()
if(NOT ARM64_SYSROOT OR NOT EXISTS "${ARM64_SYSROOT}/usr/include")
  message(FATAL_ERROR "aarch64 toolchain: set ARM64_SYSROOT to a sysroot made by tools/cross/make_sysroot.py")
endif()
# Keep it in the cache so try_compile projects see it too.
set(ARM64_SYSROOT "${ARM64_SYSROOT}" CACHE PATH "arm64 sysroot")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARM64_SYSROOT)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;${ARM64_SYSROOT})
