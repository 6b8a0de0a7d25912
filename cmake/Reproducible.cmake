# Builds that come out the same, byte for byte, whoever makes them from the
# same commit, in whatever folder, at whatever time: every package a user
# downloads can then be checked against one built from the source
# (scripts/check-reproducible.sh builds twice and compares).
#
# VELORITH_SOURCE_DATE_EPOCH is the one time every artefact carries: the
# SOURCE_DATE_EPOCH of the environment (the reproducible-builds convention)
# or, when that is not set, the time of the last commit; a source tree
# without its history falls back to the date of its top CMakeLists.txt.
# It is set in the environment of the configure step too, so CMake's own
# time stamps (string(TIMESTAMP)) take it, and handed to the tools that
# stamp a time of their own: the MinGW linker (a PE header's TimeDateStamp),
# help2man, the zip, the installer (the files' dates), CPack (the .deb).
#
# Build paths: the debug information and __FILE__ name sources relative to
# the source and the build folders (-ffile-prefix-map), so a build in
# /home/a/velorith and one in /tmp/x give the same objects.

set(VELORITH_SOURCE_DATE_EPOCH "" CACHE STRING
    "Time stamp of every artefact, in seconds since 1970 (empty: SOURCE_DATE_EPOCH or the last commit's time)")
if(VELORITH_SOURCE_DATE_EPOCH STREQUAL "")
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(VELORITH_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
    else()
        find_package(Git QUIET)
        set(_velorith_commit_time "")
        if(Git_FOUND)
            execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                            OUTPUT_VARIABLE _velorith_commit_time
                            OUTPUT_STRIP_TRAILING_WHITESPACE
                            ERROR_QUIET)
        endif()
        if(_velorith_commit_time MATCHES "^[0-9]+$")
            set(VELORITH_SOURCE_DATE_EPOCH ${_velorith_commit_time})
        else()
            file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt VELORITH_SOURCE_DATE_EPOCH "%s" UTC)
        endif()
    endif()
endif()
if(NOT VELORITH_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not \"${VELORITH_SOURCE_DATE_EPOCH}\"")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${VELORITH_SOURCE_DATE_EPOCH})
# The Windows and web sub-builds are handed this value (their FORWARD
# lists), so all three stamp the same time whatever the environment of the
# build step.

# Folders an installation makes on its way get the usual mode whatever the
# umask of the one who builds, so the .deb's folders do too.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(NOT MSVC)
    # The build folder last: it may lie inside the source folder, and the
    # compiler takes the last mapping that matches.
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# Qt's resource compiler stamps each file with its date from format 2 on;
# nothing reads the dates, so the resources are written in format 1, with
# the compression every format has.
set(CMAKE_AUTORCC_OPTIONS --format-version 1 --compress-algo zlib)

if(WIN32 AND MINGW)
    # The linker stamps the PE header with SOURCE_DATE_EPOCH when the
    # variable is in its environment, and with the time of the link when not.
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELORITH_SOURCE_DATE_EPOCH})
endif()
