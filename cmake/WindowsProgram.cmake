# The Windows program, made by the ordinary build: this source tree built
# again with MinGW-w64 (the top CMakeLists.txt's Windows branch, src/windows)
# as a sub-build in windows/ of the build tree, with its zip and installer,
# and its tests, which run under Wine. scripts/windows.sh makes the same on
# its own in build-windows/. Included after the tests' folders, whose
# settings (GoogleTest's sources, the RTF corpus) it passes on.

include(${CMAKE_CURRENT_LIST_DIR}/SubBuild.cmake)

velorith_require_program(VELORITH_MINGW_CXX x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
    VELORITH_BUILD_WINDOWS)
velorith_require_program(VELORITH_MINGW_WINDRES x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64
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

# Its tests as one test of this build, labelled windows like each of them.
if(VELORITH_BUILD_TESTS)
    add_test(NAME windows
             COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${VELORITH_WINDOWS_BUILD_DIR} --output-on-failure)
    set_tests_properties(windows PROPERTIES LABELS windows TIMEOUT 1800)
endif()
