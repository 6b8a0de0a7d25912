# How the program looks, kept once in program_look.json: its colours and its
# fonts, each by what it is for. Colours are "#rrggbb"; a font is a family,
# a character height in pixels at 96 dots an inch (the stored layouts are
# measured in pixels), bold and underline.
#   colors: strip       the input strip and the About dialog's background
#           link        «Рассчитать»'s caption and the About dialog's links
#           numberText  the number text's own colour (navy)
#           pageText    the instruction page's text where it sets none
#   fonts:  form        the main window's own font
#           text        the strip's labels and fields, the content panel, the
#                       About dialog's notes
#           strong      «Рассчитать», the About dialog's product name
#           link        the About dialog's links
#           small       «о программе», the About dialog's source note
#           numberText  the number text's own font
#           page        the instruction page's font where it sets none
# The Qt and Win32 programs read them from the header written here; the web
# page's build (web/make_site.py) writes them as CSS custom properties and
# the pictures' script (scripts/make-pictures.sh) reads the strip's colour.
#
# velorith_write_program_look(JSON HEADER) writes HEADER from JSON at
# configure time, and configures again when JSON changes. It names the
# constants as program_texts.cmake does, which is included first.

function(velorith_write_program_look json header)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
    file(READ ${json} look)

    set(colors "")
    string(JSON count LENGTH "${look}" colors)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON key MEMBER "${look}" colors ${index})
        string(JSON value GET "${look}" colors ${key})
        _velorith_constant_name(${json} "${key}" "a colour" name)
        if(NOT value MATCHES "^#([0-9a-fA-F][0-9a-fA-F])([0-9a-fA-F][0-9a-fA-F])([0-9a-fA-F][0-9a-fA-F])$")
            message(FATAL_ERROR "${json}: colour \"${key}\" is not #rrggbb: \"${value}\"")
        endif()
        math(EXPR red "0x${CMAKE_MATCH_1}")
        math(EXPR green "0x${CMAKE_MATCH_2}")
        math(EXPR blue "0x${CMAKE_MATCH_3}")
        string(APPEND colors "inline constexpr Color ${name}{${red}, ${green}, ${blue}}; // ${value}\n")
    endforeach()

    set(fonts "")
    string(JSON count LENGTH "${look}" fonts)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON key MEMBER "${look}" fonts ${index})
        _velorith_constant_name(${json} "${key}" "a font" name)
        string(JSON family GET "${look}" fonts ${key} family)
        string(JSON pixels GET "${look}" fonts ${key} pixels)
        if(NOT family MATCHES "^[A-Za-z0-9 ]+$")
            message(FATAL_ERROR "${json}: font \"${key}\": \"${family}\" is not a family name of letters, digits and spaces")
        endif()
        if(NOT pixels MATCHES "^[1-9][0-9]*$")
            message(FATAL_ERROR "${json}: font \"${key}\": its pixels are not a whole number above 0")
        endif()
        set(flags "")
        foreach(flag bold underline)
            string(JSON type TYPE "${look}" fonts ${key} ${flag})
            if(NOT type STREQUAL "BOOLEAN")
                message(FATAL_ERROR "${json}: font \"${key}\": ${flag} is not true or false")
            endif()
            string(JSON on GET "${look}" fonts ${key} ${flag})
            if(on STREQUAL "ON")
                string(APPEND flags ", true")
            else()
                string(APPEND flags ", false")
            endif()
        endforeach()
        string(APPEND fonts "inline constexpr Font ${name}{\"${family}\", L\"${family}\", ${pixels}${flags}};\n")
    endforeach()

    file(WRITE ${header}.new "#pragma once
// Generated from src/model/program_look.json by src/model/program_look.cmake:
// change the JSON, not this file.

namespace velorith::look {

// A colour, 8 bits a channel.
struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// A font as the forms store it: its character height in pixels at 96 dots
// an inch. The family twice: for Qt (UTF-8) and for the Win32 W API.
struct Font {
    const char *family = \"\";
    const wchar_t *wideFamily = L\"\";
    int pixels = 0;
    bool bold = false;
    bool underline = false;
};

namespace colors {
${colors}} // namespace colors

namespace fonts {
${fonts}} // namespace fonts

} // namespace velorith::look
")
    file(COPY_FILE ${header}.new ${header} ONLY_IF_DIFFERENT)
    file(REMOVE ${header}.new)
endfunction()
