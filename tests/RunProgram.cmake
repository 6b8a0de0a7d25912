# The tests' way of running a program and reading what it says
# (tests/run_program.h): a library of one implementation, for the system
# the tests are built for.
#
# A test program links velorith_test_run.
include_guard(GLOBAL)

if(WIN32)
    set(_velorith_run_program ${PROJECT_SOURCE_DIR}/tests/run_program_windows.cpp)
else()
    set(_velorith_run_program ${PROJECT_SOURCE_DIR}/tests/run_program_posix.cpp)
endif()
add_library(velorith_test_run STATIC ${PROJECT_SOURCE_DIR}/tests/run_program.h ${_velorith_run_program})
target_include_directories(velorith_test_run PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(velorith_test_run PRIVATE velorith_warnings)
target_compile_features(velorith_test_run PUBLIC cxx_std_20)
set_target_properties(velorith_test_run PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
