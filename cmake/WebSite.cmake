# The web edition's site, made by the ordinary build: this source tree built
# again with Emscripten's compiler (the top CMakeLists.txt's EMSCRIPTEN
# branch, src/wasm) as a sub-build in web/ of the build tree. The site is
# then in VELORITH_WEB_SITE_DIR, where the web tests take it from.
# scripts/web.sh makes the same site through emcmake on its own.

include(${CMAKE_CURRENT_LIST_DIR}/SubBuild.cmake)

# Emscripten's compiler, and beside it the toolchain file emcmake gives
# CMake: Debian keeps it in /usr/share/emscripten, an emsdk in its own tree.
velorith_require_program(VELORITH_EMCC emcc emscripten VELORITH_BUILD_WEB)
file(REAL_PATH ${VELORITH_EMCC} _velorith_emcc)
cmake_path(GET _velorith_emcc PARENT_PATH _velorith_emscripten_root)
find_file(VELORITH_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
    HINTS ${_velorith_emscripten_root}/cmake/Modules/Platform
          /usr/share/emscripten/cmake/Modules/Platform
    NO_DEFAULT_PATH
    DOC "Emscripten's CMake toolchain file (the one emcmake passes)")
if(NOT VELORITH_EMSCRIPTEN_TOOLCHAIN)
    velorith_missing("Emscripten's toolchain file Emscripten.cmake" emscripten VELORITH_BUILD_WEB)
endif()

# Emscripten runs its linker's last steps in Node; its optimizer needs
# acorn, which Debian keeps in /usr/share/nodejs, outside the search path of
# a Node from elsewhere. The page is made from the sources by a Python script.
velorith_require_program(VELORITH_NODE node nodejs VELORITH_BUILD_WEB)
set(VELORITH_EMSCRIPTEN_NODE_PATH /usr/share/nodejs CACHE PATH
    "Where Node finds acorn for Emscripten's optimizer")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${VELORITH_EMSCRIPTEN_NODE_PATH}
            ${VELORITH_NODE} -e "require.resolve('acorn')"
    RESULT_VARIABLE _velorith_acorn
    OUTPUT_QUIET ERROR_QUIET)
if(NOT _velorith_acorn EQUAL 0)
    velorith_missing("acorn (for Emscripten's optimizer)" node-acorn VELORITH_BUILD_WEB)
endif()
velorith_require_python(VELORITH_BUILD_WEB)
find_program(VELORITH_BROTLI brotli)
if(NOT VELORITH_BROTLI)
    velorith_missing("brotli (for the site's compressed files)" brotli VELORITH_BUILD_WEB)
endif()
# esbuild minifies the page's scripts and stylesheet.
velorith_require_program(VELORITH_ESBUILD esbuild esbuild VELORITH_BUILD_WEB)

set(VELORITH_WEB_BUILD_DIR ${PROJECT_BINARY_DIR}/web)
set(VELORITH_WEB_SITE_DIR ${VELORITH_WEB_BUILD_DIR}/site)
# The core's reader of the number texts that the site's build runs in Node
# (src/wasm): the tests ask it too.
set(VELORITH_WEB_TEXT_READER ${VELORITH_WEB_BUILD_DIR}/src/wasm/tools/velorith-text-reader.js)
velorith_add_sub_build(velorith_web_site
    BINARY_DIR ${VELORITH_WEB_BUILD_DIR}
    TOOLCHAIN_FILE ${VELORITH_EMSCRIPTEN_TOOLCHAIN}
    # The page shows the desktop's addresses; the tools are the ones found here.
    FORWARD VELORITH_MAKER_URL VELORITH_SOURCE_SITE_URL VELORITH_WERROR
            VELORITH_EMSCRIPTEN_NODE_PATH Python3_EXECUTABLE VELORITH_SOURCE_DATE_EPOCH VELORITH_ESBUILD
    BYPRODUCTS ${VELORITH_WEB_SITE_DIR}/index.html ${VELORITH_WEB_SITE_DIR}/sw.js ${VELORITH_WEB_TEXT_READER})
