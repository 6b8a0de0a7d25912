#!/usr/bin/env bash
# The Windows edition, cross-built on Linux with MinGW-w64 into
# build-windows/ (or $VELORITH_WINDOWS_BUILD_DIR) and run under Wine.
#
#   scripts/windows.sh            build, then start velorith.exe under Wine
#                                 on the current display
#   scripts/windows.sh --build    only build (MinSizeRel, stripped), with
#                                 the portable zip and the installer
#   scripts/windows.sh --test     build, then run the Windows tests (ctest
#                                 label windows), headless
#
# Extra arguments after the option go to CMake's configure step. Wine keeps
# its files in a prefix of its own under the build folder, never in ~/.wine.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=run
case "${1:-}" in
    --build) mode=build; shift ;;
    --test) mode=test; shift ;;
    --run) shift ;;
esac

scripts/install-deps.sh
build_dir=${VELORITH_WINDOWS_BUILD_DIR:-build-windows}
cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel "$@"
cmake --build "$build_dir" --parallel 2

case $mode in
    build)
        for made in "$build_dir/bin/velorith.exe" "$build_dir"/velorith-*-win64.zip "$build_dir"/velorith-*-setup.exe; do
            echo "built $made ($(stat -c %s "$made") bytes)"
        done
        ;;
    test)
        ctest --test-dir "$build_dir" -L windows --output-on-failure
        ;;
    run)
        wine=/usr/lib/wine/wine64
        [ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
        export WINEPREFIX=$PWD/$build_dir/wine
        export WINEDEBUG=${WINEDEBUG:--all}
        export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "Making a Wine prefix in $WINEPREFIX (once, about half a minute)"
            "$wine" wineboot -i
        fi
        exec "$wine" "$build_dir/bin/velorith.exe"
        ;;
esac
