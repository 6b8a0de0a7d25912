# The Qt-free core's tests (tests/calc, tests/text, tests/model, tests/wasm):
# GoogleTest programs in plain C++, the same sources built natively and by
# the MinGW-w64 cross build, which runs them under Wine.
#
# Each of those folders includes this file itself, so that any build adds
# one with one line, once the core's libraries are there:
#     add_subdirectory(tests/calc)
# A build whose tests run through an emulator (CMAKE_CROSSCOMPILING_EMULATOR,
# Wine for Windows) may set, before adding them:
#     VELORITH_CORE_TEST_ENVIRONMENT  NAME=value pairs for every test
#                                     (e.g. the Wine prefix: WINEPREFIX=…)
#     VELORITH_CORE_TEST_FIXTURES     ctest fixtures they need (e.g. the one
#                                     that makes that prefix)
include_guard(GLOBAL)

# GoogleTest from its sources (Debian's googletest package), built with the
# tests: the same way for every build, with the tests' compiler and flags,
# sanitizers included.
set(VELORITH_GOOGLETEST_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's sources (Debian's googletest package), built with the tests")
if(NOT TARGET GTest::gtest)
    if(NOT EXISTS ${VELORITH_GOOGLETEST_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest's sources are not in ${VELORITH_GOOGLETEST_DIR}; "
                            "scripts/install-deps.sh installs them (googletest)")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${VELORITH_GOOGLETEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# velorith_add_core_test(NAME SOURCES files... LIBS targets...)
# One GoogleTest program, one ctest test (a test per program, so that an
# emulator runs it at test time, never at build time to list its tests),
# labelled "unit": guiless, also run under the sanitizers. The sources
# get the folders the tests read as VELORITH_SOURCE_DIR and
# VELORITH_FIXTURES_DIR (tests/test_files.h turns them into paths).
function(velorith_add_core_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gtest_main ${ARG_LIBS} velorith_warnings)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        VELORITH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VELORITH_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    # Plain C++: nothing for Qt's code generators, which a Qt build turns on
    # for every target.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    add_test(NAME ${name} COMMAND ${name})
    set(labels unit)
    set(environment ${VELORITH_CORE_TEST_ENVIRONMENT})
    if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Windows")
        list(APPEND labels windows)
    else()
        # The C library's words for an error, which the loader's messages
        # hold, in a locale every machine has.
        list(APPEND environment LC_ALL=C.UTF-8)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}")
    if(VELORITH_CORE_TEST_FIXTURES)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${VELORITH_CORE_TEST_FIXTURES}")
    endif()
endfunction()
