# The Windows program, made by the ordinary build: this source tree built
# again with MinGW-w64 (the top CMakeLists.txt's Windows branch, src/windows)
# as two sub-builds: the 64-bit program in windows/ of the build tree, with
# its zip and installer, and its tests, which run under Wine; and the 32-bit
# program in windows32/, with its zip alone, checked without running it
# (these machines run no 32-bit program), against the 64-bit one among
# others. scripts/windows.sh makes either on its own in build-windows/.
# Included after the tests' folders, whose settings (GoogleTest's sources,
# the RTF corpus) it passes on.

include(${CMAKE_CURRENT_LIST_DIR}/SubBuild.cmake)

velorith_require_program(VELORITH_MINGW_CXX x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
    VELORITH_BUILD_WINDOWS)
velorith_require_program(VELORITH_MINGW_WINDRES x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64
    VELORITH_BUILD_WINDOWS)
velorith_require_program(VELORITH_MINGW32_CXX i686-w64-mingw32-g++-posix g++-mingw-w64-i686-posix
    VELORITH_BUILD_WINDOWS)
velorith_require_program(VELORITH_MINGW32_WINDRES i686-w64-mingw32-windres binutils-mingw-w64-i686
    VELORITH_BUILD_WINDOWS)
velorith_require_program(VELORITH_MAKENSIS makensis nsis VELORITH_BUILD_WINDOWS)
if(VELORITH_BUILD_TESTS)
    # 64-bit Wine runs the tests; Debian keeps its loader out of PATH.
    find_program(VELORITH_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
    find_program(VELORITH_WINE64 NAMES wine64)
    if(NOT VELORITH_WINE64)
        velorith_missing("wine64 (to run the Windows tests)" wine64 VELORITH_BUILD_WINDOWS)
    endif()
endif()

set(VELORITH_WINDOWS_BUILD_DIR ${PROJECT_BINARY_DIR}/windows)
velorith_add_sub_build(velorith_windows
    BINARY_DIR ${VELORITH_WINDOWS_BUILD_DIR}
    TOOLCHAIN_FILE ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    # The About dialog's addresses are the desktop's; the tools the ones found here.
    FORWARD VELORITH_MAKER_URL VELORITH_SOURCE_SITE_URL VELORITH_WERROR VELORITH_BUILD_TESTS
            VELORITH_BUILD_BENCHMARKS VELORITH_GOOGLETEST_DIR VELORITH_MAKENSIS VELORITH_RTF_CORPUS_DIR
            Python3_EXECUTABLE VELORITH_SOURCE_DATE_EPOCH
    # As shipped: small, stripped.
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=MinSizeRel
    BYPRODUCTS ${VELORITH_WINDOWS_BUILD_DIR}/bin/velorith.exe)

# The 32-bit program: the program and its zip, no installer, tests or
# benchmarks that would need Wine to run them. Its checks compare it with
# the 64-bit program and zip, built by the time the tests run.
set(VELORITH_WINDOWS32_BUILD_DIR ${PROJECT_BINARY_DIR}/windows32)
velorith_add_sub_build(velorith_windows32
    BINARY_DIR ${VELORITH_WINDOWS32_BUILD_DIR}
    TOOLCHAIN_FILE ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-i686.cmake
    FORWARD VELORITH_MAKER_URL VELORITH_SOURCE_SITE_URL VELORITH_WERROR VELORITH_BUILD_TESTS
            Python3_EXECUTABLE VELORITH_SOURCE_DATE_EPOCH
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=MinSizeRel -DVELORITH_BUILD_BENCHMARKS=OFF
               -DVELORITH_WINDOWS_REFERENCE_PROGRAM=${VELORITH_WINDOWS_BUILD_DIR}/bin/velorith.exe
               -DVELORITH_WINDOWS_REFERENCE_ZIP=${VELORITH_WINDOWS_BUILD_DIR}/velorith-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}-win64.zip
    BYPRODUCTS ${VELORITH_WINDOWS32_BUILD_DIR}/bin/velorith.exe)

# Their tests as a test of this build each, labelled windows like each of them.
if(VELORITH_BUILD_TESTS)
    add_test(NAME windows
             COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${VELORITH_WINDOWS_BUILD_DIR} --output-on-failure)
    add_test(NAME windows32
             COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${VELORITH_WINDOWS32_BUILD_DIR} --output-on-failure)
    set_tests_properties(windows PROPERTIES LABELS windows TIMEOUT 1800)
    set_tests_properties(windows32 PROPERTIES LABELS windows TIMEOUT 300)
endif()
