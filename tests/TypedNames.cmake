# The table of typed names every front end's tests share,
# tests/fixtures/typed_names.json, as C++: tests/calc/typed_names.h includes
# typed_names_rows.inc, written at build time by tests/typed_names_header.py
# into the binary folder of the test that uses it. Built into the program,
# the rows need no file at run time, under Wine as natively.
#
# velorith_use_typed_names(TARGET): TARGET includes tests/calc/typed_names.h.
include_guard(GLOBAL)

find_package(Python3 COMPONENTS Interpreter REQUIRED)

function(velorith_use_typed_names target)
    set(table ${PROJECT_SOURCE_DIR}/tests/fixtures/typed_names.json)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/typed_names)
    set(rows ${folder}/typed_names_rows.inc)
    # One rule a folder, however many of its tests use the rows.
    get_property(made DIRECTORY PROPERTY VELORITH_TYPED_NAMES_RULE)
    if(NOT made)
        add_custom_command(OUTPUT ${rows}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/typed_names_header.py ${table} ${rows}
            DEPENDS ${table} ${PROJECT_SOURCE_DIR}/tests/typed_names_header.py
            COMMENT "Writing the typed names' rows for the tests"
            VERBATIM)
        set_property(DIRECTORY PROPERTY VELORITH_TYPED_NAMES_RULE TRUE)
    endif()
    target_sources(${target} PRIVATE ${rows} ${PROJECT_SOURCE_DIR}/tests/calc/typed_names.h ${table})
    target_include_directories(${target} PRIVATE ${folder} ${PROJECT_SOURCE_DIR}/tests)
endfunction()
