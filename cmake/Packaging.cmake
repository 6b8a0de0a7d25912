# A Debian package of everything `cmake --install` puts in place:
#   cpack -G DEB        (in the build folder)
# Installed under /usr; the run-time dependencies are read off the programs
# by dpkg-shlibdeps (Debian's dpkg-dev).

set(CPACK_PACKAGE_NAME velorith)
set(CPACK_PACKAGE_VENDOR "The Velorith developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "name numbers and planets, from a first name and a surname")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELORITH_MAKER_URL_BASE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

string(REGEX REPLACE "^www\\." "" _velorith_mail_domain "${VELORITH_MAKER_DOMAIN}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Velorith developers <packages@${_velorith_mail_domain}>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The extended description; CPack puts the summary above it and indents it
# as Debian's control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Velorith works out a name number (1 to 11) from a first name and a surname
written in Russian letters and shows the text that belongs to that number
and its planet. The desktop program is a small window in Russian;
velorith-cli does the same calculation in a terminal.")

# The changelog, in Debian's form, which a package whose version has no
# Debian revision (a native package) keeps as share/doc/<package>/changelog.gz.
# Its newest entry is the version being built: a release without one is a
# mistake to stop at.
set(_velorith_changelog ${PROJECT_SOURCE_DIR}/docs/changelog.in)
file(STRINGS ${_velorith_changelog} _velorith_newest LIMIT_COUNT 1)
string(REGEX REPLACE "^velorith \\(([^)]*)\\).*$" "\\1" _velorith_newest "${_velorith_newest}")
if(NOT _velorith_newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "docs/changelog.in: the newest entry is for ${_velorith_newest}, "
                        "not for the version being built, ${PROJECT_VERSION}")
endif()
configure_file(${_velorith_changelog} ${VELORITH_GENERATED_DIR}/changelog @ONLY)
if(NOT WIN32)
    velorith_install_compressed(${VELORITH_GENERATED_DIR}/changelog
                                ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
endif()

# The licence, LICENSE at the top of the tree, as Debian's machine-readable
# copyright file (share/doc/<package>/copyright): the copyright line and the
# permission text are taken from LICENSE, so the two cannot differ. Debian
# calls the MIT licence "Expat"; a paragraph break in a field is " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE _velorith_license_lines)
set(VELORITH_COPYRIGHT)
set(VELORITH_LICENSE_TEXT)
set(_velorith_in_text OFF)
foreach(line IN LISTS _velorith_license_lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
        set(VELORITH_COPYRIGHT "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^Permission ")
        set(_velorith_in_text ON)
    endif()
    if(_velorith_in_text)
        if(line STREQUAL "")
            string(APPEND VELORITH_LICENSE_TEXT " .\n")
        else()
            string(APPEND VELORITH_LICENSE_TEXT " ${line}\n")
        endif()
    endif()
endforeach()
if(NOT VELORITH_COPYRIGHT OR NOT _velorith_in_text)
    message(FATAL_ERROR "LICENSE: no \"Copyright (c) …\" line or no permission text")
endif()
string(STRIP "${VELORITH_LICENSE_TEXT}" VELORITH_LICENSE_TEXT)
string(PREPEND VELORITH_LICENSE_TEXT " ")
configure_file(${PROJECT_SOURCE_DIR}/docs/copyright.in ${VELORITH_GENERATED_DIR}/copyright @ONLY)
if(NOT WIN32)
    install(FILES ${VELORITH_GENERATED_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

# CPack stamps the package's members with SOURCE_DATE_EPOCH when it finds it
# in its environment, and with the time it runs when not; a cpack run
# without it gets the build's time stamp (cmake/Reproducible.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
     CONTENT "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n    set(ENV{SOURCE_DATE_EPOCH} @VELORITH_SOURCE_DATE_EPOCH@)\nendif()\n"
     @ONLY)

set(CPACK_VELORITH_PYTHON ${Python3_EXECUTABLE})
set(CPACK_VELORITH_DEB_MEMBER_MODES ${PROJECT_SOURCE_DIR}/cmake/deb_member_modes.py)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebMemberModes.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
