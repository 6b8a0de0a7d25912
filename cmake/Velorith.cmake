# The program's web addresses and names, set once here (the title in
# CMakeLists.txt) and carried into the code (a generated header), the Windows
# version block, the desktop entry, the AppStream metainfo and the manual pages.
#
# The addresses stay under the reserved top-level domain .example until the
# program is published; whoever publishes it sets the real ones, e.g.
#   cmake -DVELORITH_MAKER_URL=https://www.maker.org ...

set(VELORITH_MAKER_URL "https://www.velorith.example" CACHE STRING
    "Web address of the program's maker (About dialog link, CompanyName, metainfo homepage)")
set(VELORITH_SOURCE_SITE_URL "https://www.planets-and-names.example" CACHE STRING
    "Web address of the site the program's texts are based on (About dialog)")
set(VELORITH_APP_ID "io.github.velorith.Velorith" CACHE STRING
    "AppStream component id (reverse domain name); keep it stable once published")

# An address goes into C++ string literals, a resource script and XML as it
# is, so only plain http(s) addresses of unreserved characters are accepted:
# a quote, a backslash or an ampersand would break one of them.
function(_velorith_check_url variable)
    set(url "${${variable}}")
    string(REGEX REPLACE "/+$" "" url "${url}")
    if(NOT url MATCHES "^https?://([A-Za-z0-9-]+\\.)*[A-Za-z0-9-]+(:[0-9]+)?(/[A-Za-z0-9._~/%-]*)?$")
        message(FATAL_ERROR
            "${variable} must be an http:// or https:// address of letters, digits and . - _ ~ / % "
            "only, without query or fragment; got \"${${variable}}\"")
    endif()
    set(${variable}_CLEAN "${url}" PARENT_SCOPE)
endfunction()

_velorith_check_url(VELORITH_MAKER_URL)
_velorith_check_url(VELORITH_SOURCE_SITE_URL)
if(NOT VELORITH_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_-]*)+$")
    message(FATAL_ERROR "VELORITH_APP_ID must be a reverse domain name such as org.example.App; "
                        "got \"${VELORITH_APP_ID}\"")
endif()

# Without a trailing slash, so that paths can be added to it.
set(VELORITH_MAKER_URL_BASE "${VELORITH_MAKER_URL_CLEAN}")
set(VELORITH_SOURCE_SITE "${VELORITH_SOURCE_SITE_URL_CLEAN}")
# The host alone: the version block's CompanyName.
string(REGEX REPLACE "^https?://([^:/]+).*$" "\\1" VELORITH_MAKER_DOMAIN "${VELORITH_MAKER_URL_BASE}")
set(VELORITH_NEW_VERSION_URL "${VELORITH_MAKER_URL_BASE}/content/view/669/41/")

# The main window's caption, as the program says it (src/model/program_texts.json),
# for what names the program outside it: the desktop entry, the installer's
# shortcut, the manual page.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/src/model/program_texts.json)
file(READ ${PROJECT_SOURCE_DIR}/src/model/program_texts.json _velorith_texts)
string(JSON VELORITH_CAPTION GET "${_velorith_texts}" mainWindowCaption)
unset(_velorith_texts)

set(VELORITH_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/velorith_config.h.in
               ${VELORITH_GENERATED_DIR}/velorith_config.h @ONLY)

# Code that needs the addresses links this and includes "velorith_config.h".
add_library(velorith_config INTERFACE)
target_include_directories(velorith_config INTERFACE ${VELORITH_GENERATED_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/WindowsResources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
