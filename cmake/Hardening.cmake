# The hardening Debian builds its own packages with (dpkg-buildflags'
# hardening=+all), for every target of a native or a Windows build, Qt's
# generated sources and the tests included: a program is only as hardened as
# the least hardened object linked into it. Not for the web edition, whose
# WebAssembly has no native stack or relocations to protect.
#
# Linux:
#   -fstack-protector-strong   a canary in every function with an array or
#                              an address-taken local
#   -D_FORTIFY_SOURCE=3        glibc's checked string and memory functions
#                              wherever the compiler knows the buffer's
#                              size. Debian 12's level 2 takes only sizes
#                              fixed at compile time, which none of our
#                              copies has; level 3 (GCC 12, glibc 2.34) takes
#                              those known at run time too, such as a
#                              vector's, and a compiler without it falls back
#                              to level 2. It needs optimisation, so not in a
#                              Debug build, and AddressSanitizer checks the
#                              same calls itself (its interceptors and
#                              fortify's wrappers get in each other's way),
#                              so not with the sanitizers
#   -fstack-clash-protection   a large frame is grown a page at a time, so
#                              it cannot jump over the guard page
#   -fcf-protection            indirect branch targets and shadow-stack
#                              compatibility (Intel CET)
#   PIE, -z relro, -z now      a randomised load address; relocations
#                              resolved at start and then made read-only
#
# Windows (MinGW-w64): the stack protector, whose libssp is linked
# statically like the rest. ASLR with high entropy and DEP come from the
# linker's defaults (--dynamicbase --high-entropy-va --nxcompat), which a
# Windows test reads back from velorith.exe's header.
#
# hardening-check (Debian's devscripts) reads all of this back from the
# programs in the Debian package (tests/install/test_package.cpp).

if(EMSCRIPTEN OR MSVC)
    return()
endif()

if(WIN32)
    # The driver adds libssp for the link only when it sees the option there too.
    add_compile_options(-fstack-protector-strong)
    add_link_options(-fstack-protector-strong)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE _velorith_pie_output LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The compiler cannot link position-independent executables:\n${_velorith_pie_output}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
if(NOT VELORITH_SANITIZE)
    # A compiler that defines it already (Ubuntu's) keeps quiet about its
    # redefinition, which -Werror would make an error.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
