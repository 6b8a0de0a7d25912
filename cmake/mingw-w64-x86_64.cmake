# Cross-building the Windows program on Linux with MinGW-w64 (x86_64, POSIX
# threads, as Debian's g++-mingw-w64-x86-64-posix provides it). Programs the
# build makes run under Wine, which CMake and ctest use as the emulator.
#
#   cmake -S . -B build-windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_velorith_mingw x86_64-w64-mingw32)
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

# 64-bit Wine: Debian keeps its loader out of PATH, in /usr/lib/wine.
find_program(VELORITH_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(VELORITH_WINE64 NAMES wine64 wine)
if(VELORITH_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VELORITH_WINE64})
endif()
