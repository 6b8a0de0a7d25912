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
# --x86 first (scripts/windows.sh --x86 --build) builds the 32-bit program
# instead, into build-windows-x86/: the program and its zip, no installer.
# Wine here runs no 32-bit program, so it is not started; --test runs the
# checks that read it from the file (its header, imports, manifest and
# version block). --x64, the default, builds the 64-bit program.
#
# Extra arguments after the option go to CMake's configure step. Wine keeps
# its files in a prefix of its own under the build folder, never in ~/.wine.
set -euo pipefail
cd "$(dirname "$0")/.."

architecture=x64
case "${1:-}" in
    --x86) architecture=x86; shift ;;
    --x64) shift ;;
esac
mode=run
case "${1:-}" in
    --build) mode=build; shift ;;
    --test) mode=test; shift ;;
    --run) shift ;;
esac
if [ "$architecture" = x86 ] && [ "$mode" = run ]; then
    echo "error: Wine here runs no 32-bit program; use --x86 --build or --x86 --test" >&2
    exit 2
fi

scripts/install-deps.sh
if [ "$architecture" = x86 ]; then
    build_dir=${VELORITH_WINDOWS_BUILD_DIR:-build-windows-x86}
    configure=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DVELORITH_BUILD_BENCHMARKS=OFF)
    zip_name=win32
else
    build_dir=${VELORITH_WINDOWS_BUILD_DIR:-build-windows}
    configure=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
    zip_name=win64
fi
cmake -S . -B "$build_dir" -G Ninja "${configure[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel "$@"
cmake --build "$build_dir" --parallel 2

case $mode in
    build)
        for made in "$build_dir/bin/velorith.exe" "$build_dir"/velorith-*-"$zip_name".zip "$build_dir"/velorith-*-setup.exe; do
            [ -f "$made" ] || continue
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
