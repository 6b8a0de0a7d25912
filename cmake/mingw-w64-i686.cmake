# Cross-building the 32-bit Windows program on Linux with MinGW-w64 (i686,
# POSIX threads, as Debian's g++-mingw-w64-i686-posix provides it). These
# machines run no 32-bit program, so Wine is not the emulator here and the
# build makes the program and its portable zip, which are checked without
# running them (tests/windows/check_program_image.py).
#
#   cmake -S . -B build-windows-x86 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(_velorith_mingw i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${_velorith_mingw}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_velorith_mingw}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_velorith_mingw}-windres REQUIRED)
find_program(CMAKE_AR NAMES ${_velorith_mingw}-gcc-ar-posix ${_velorith_mingw}-ar)
find_program(CMAKE_RANLIB NAMES ${_velorith_mingw}-gcc-ranlib-posix ${_velorith_mingw}-ranlib)
find_program(CMAKE_STRIP NAMES ${_velorith_mingw}-strip)
find_program(CMAKE_OBJDUMP NAMES ${_velorith_mingw}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${_velorith_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
