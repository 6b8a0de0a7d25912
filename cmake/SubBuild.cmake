# Builds of this same source tree for another platform, made inside the
# ordinary build: the web edition with Emscripten's compiler, the Windows
# program with MinGW-w64. Each is a CMake build of its own, with its
# toolchain file, in a folder of the build tree, configured and built as a
# step of the outer build, so `cmake --build` makes it and the tests find its
# output where this build put it.
#
#   velorith_add_sub_build(TARGET
#       BINARY_DIR dir              where it builds, inside this build tree
#       TOOLCHAIN_FILE file         the cross toolchain (CMAKE_TOOLCHAIN_FILE)
#       [FORWARD variables...]      cache settings passed on as they are here,
#                                   those set here
#       [CMAKE_ARGS args...]        further -D settings for its configure step
#       [BYPRODUCTS files...]       what it makes, for targets that use them
#       [DEPENDS targets...])       outer targets it needs first
#
# makes the target TARGET, which configures and builds it.
#
# The sub-build runs on every build of the outer one (BUILD_ALWAYS): only its
# own build system knows every file its outputs come from, and asking it
# costs a no-op build when nothing changed. A changed setting reconfigures it.

include(ExternalProject)

function(velorith_add_sub_build target)
    cmake_parse_arguments(ARG "" "BINARY_DIR;TOOLCHAIN_FILE" "FORWARD;CMAKE_ARGS;BYPRODUCTS;DEPENDS" ${ARGN})
    foreach(required BINARY_DIR TOOLCHAIN_FILE)
        if(NOT ARG_${required})
            message(FATAL_ERROR "velorith_add_sub_build(${target}): ${required} is required")
        endif()
    endforeach()

    # Forwarded settings go through an initial cache with their type, so a
    # list keeps its semicolons.
    set(cache_args)
    foreach(variable IN LISTS ARG_FORWARD)
        # One this build never set keeps the sub-build's own default.
        if(NOT DEFINED ${variable})
            continue()
        endif()
        get_property(type CACHE ${variable} PROPERTY TYPE)
        if(NOT type)
            set(type STRING)
        endif()
        string(REPLACE ";" "\\;" value "${${variable}}")
        list(APPEND cache_args "-D${variable}:${type}=${value}")
    endforeach()

    set(depends)
    if(ARG_DEPENDS)
        set(depends DEPENDS ${ARG_DEPENDS})
    endif()

    # The outer generator builds it too: a Makefile build hands its job
    # slots down through make's jobserver, a Ninja build runs ninja.
    ExternalProject_Add(${target}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${ARG_BINARY_DIR}
        PREFIX ${PROJECT_BINARY_DIR}/sub-builds/${target}
        CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${ARG_TOOLCHAIN_FILE} ${ARG_CMAKE_ARGS}
        CMAKE_CACHE_ARGS ${cache_args}
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${ARG_BYPRODUCTS}
        INSTALL_COMMAND ""
        ${depends}
        # Its compiler's output shows as it comes, not all at once at the end.
        USES_TERMINAL_CONFIGURE ON
        USES_TERMINAL_BUILD ON)
endfunction()
