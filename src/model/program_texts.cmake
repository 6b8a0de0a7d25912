# What the program says, kept once in program_texts.json: the captions, the
# About dialog's notes, the names screen readers hear and the messages. The
# C++ model reads them from the header written here; the web page's build
# reads the same file. The title and the web addresses are build settings
# (CMakeLists.txt, cmake/Velorith.cmake) and join them in the header.
# JSON has no comments: a member named "//" and a text's name (as
# "//firstNameLabel") is a note on that text for whoever edits the file. It
# must name a text, and is not written anywhere.
#
# velorith_write_program_texts(JSON HEADER) writes HEADER from JSON at
# configure time, and configures again when JSON changes.

function(_velorith_cpp_literal value out)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# The C++ constant a JSON key is written as: mainWindowCaption becomes
# kMainWindowCaption. `what` names what the key is, for the error.
function(_velorith_constant_name json key what out)
    if(NOT key MATCHES "^[a-z][A-Za-z0-9]*$")
        message(FATAL_ERROR "${json}: \"${key}\" is not a name for ${what} (lowerCamelCase)")
    endif()
    string(SUBSTRING "${key}" 0 1 first)
    string(SUBSTRING "${key}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    set(${out} "k${first}${rest}" PARENT_SCOPE)
endfunction()

function(velorith_write_program_texts json header)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
    file(READ ${json} texts)
    string(JSON count LENGTH "${texts}")
    math(EXPR last "${count} - 1")
    set(lines "")
    foreach(index RANGE ${last})
        string(JSON key MEMBER "${texts}" ${index})
        if(key MATCHES "^//(.*)$")
            set(noted "${CMAKE_MATCH_1}")
            string(JSON type ERROR_VARIABLE missing TYPE "${texts}" "${noted}")
            if(missing OR noted STREQUAL "" OR noted MATCHES "^//")
                message(FATAL_ERROR "${json}: the note \"${key}\" names no text")
            endif()
            continue()
        endif()
        string(JSON value GET "${texts}" ${key})
        _velorith_constant_name(${json} "${key}" "a text" name)
        _velorith_cpp_literal("${value}" literal)
        string(APPEND lines "inline constexpr char ${name}[] = ${literal};\n")
    endforeach()
    file(WRITE ${header}.new "#pragma once
// Generated from src/model/program_texts.json by src/model/program_texts.cmake:
// change the JSON, not this file. UTF-8.

#include \"velorith_config.h\"

namespace velorith::texts {

// The program's title: the application's, its error boxes' caption, the
// About dialog's name line, velorith-cli --version.
inline constexpr char kApplicationTitle[] = VELORITH_TITLE;
// The maker's web address, its page about new versions, and the site the
// texts are based on: build settings (cmake/Velorith.cmake).
inline constexpr char kMakerUrl[] = VELORITH_MAKER_URL;
inline constexpr char kNewVersionUrl[] = VELORITH_NEW_VERSION_URL;
inline constexpr char kSourceSiteUrl[] = VELORITH_SOURCE_SITE_URL;

${lines}
} // namespace velorith::texts
")
    # Rewritten only when it changes, so that configuring again rebuilds
    # nothing.
    file(COPY_FILE ${header}.new ${header} ONLY_IF_DIFFERENT)
    file(REMOVE ${header}.new)
endfunction()
