# Manual pages, made in the build and installed compressed as Debian wants
# them (gzip -9n: best compression, no name or time stamp inside) under
# share/man/man1. Windows has no manual pages, and a build configured with
# -DVELORITH_BUILD_MANPAGES=OFF makes none: there these do nothing.

set(_velorith_man_pages OFF)
if(VELORITH_BUILD_MANPAGES AND NOT WIN32 AND NOT EMSCRIPTEN)
    set(_velorith_man_pages ON)
    velorith_require_program(VELORITH_HELP2MAN help2man help2man VELORITH_BUILD_MANPAGES)
    # help2man writes its page into a folder it does not make.
    file(MAKE_DIRECTORY ${VELORITH_GENERATED_DIR}/man)
endif()

# The date a page carries: the month of the build's time stamp
# (cmake/Reproducible.cmake), which help2man is given too.
string(TIMESTAMP VELORITH_MAN_DATE "%B %Y" UTC)
set(_velorith_man_env SOURCE_DATE_EPOCH=${VELORITH_SOURCE_DATE_EPOCH})

# velorith_install_compressed(FILE DESTINATION): the build makes FILE.gz from
# FILE, the installation puts it in DESTINATION.
function(velorith_install_compressed file destination)
    find_program(VELORITH_GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND ${VELORITH_GZIP} -9 -n -k -f ${file}
        DEPENDS ${file}
        VERBATIM)
    cmake_path(GET file FILENAME name)
    string(MAKE_C_IDENTIFIER "velorith_gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
    install(FILES ${file}.gz DESTINATION ${destination})
endfunction()

# velorith_man_page_from_source(PROGRAM SOURCE): PROGRAM.1 from a page kept
# as it is, with @VELORITH_TITLE@, @VELORITH_CAPTION@ and @VELORITH_MAN_DATE@ filled in.
function(velorith_man_page_from_source program source)
    if(NOT _velorith_man_pages)
        return()
    endif()
    set(page ${VELORITH_GENERATED_DIR}/man/${program}.1)
    configure_file(${source} ${page} @ONLY)
    velorith_install_compressed(${page} ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# velorith_man_page_from_help(TARGET INCLUDE): TARGET.1 made by help2man from
# the built program's own --help and --version, so that the page says what
# the program says, with INCLUDE for the sections its help does not give.
function(velorith_man_page_from_help target include)
    if(NOT _velorith_man_pages)
        return()
    endif()
    set(page ${VELORITH_GENERATED_DIR}/man/${target}.1)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E env ${_velorith_man_env}
                ${VELORITH_HELP2MAN} --no-info --section=1 --locale=C.UTF-8 --include=${include}
                --output=${page} $<TARGET_FILE:${target}>
        DEPENDS ${target} ${include}
        COMMENT "Making the manual page ${target}(1)"
        VERBATIM)
    velorith_install_compressed(${page} ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
