# The table of typed names every front end's tests share,
# tests/fixtures/typed_names.json, as C++: tests/calc/typed_names.h includes
# typed_names_rows.inc, written at build time by tests/typed_names_header.py
# into the build's tests/typed_names folder. Built into the program,
# the rows need no file at run time, under Wine as natively.
#
# velorith_use_typed_names(TARGET): TARGET includes tests/calc/typed_names.h.
include_guard(GLOBAL)

find_package(Python3 COMPONENTS Interpreter REQUIRED)

function(velorith_use_typed_names target)
    set(table ${PROJECT_SOURCE_DIR}/tests/fixtures/typed_names.json)
    set(folder ${PROJECT_BINARY_DIR}/tests/typed_names)
    set(rows ${folder}/typed_names_rows.inc)
    # One rule for the whole build, in a target of its own that the tests
    # depend on: listed among a Qt test's sources, the generated file would
    # make the test's moc step and the rule wait for each other.
    if(NOT TARGET velorith_typed_names)
        add_custom_command(OUTPUT ${rows}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/typed_names_header.py ${table} ${rows}
            DEPENDS ${table} ${PROJECT_SOURCE_DIR}/tests/typed_names_header.py
            COMMENT "Writing the typed names' rows for the tests"
            VERBATIM)
        add_custom_target(velorith_typed_names DEPENDS ${rows} SOURCES ${table})
    endif()
    add_dependencies(${target} velorith_typed_names)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/calc/typed_names.h)
    target_include_directories(${target} PRIVATE ${folder} ${PROJECT_SOURCE_DIR}/tests)
endfunction()
