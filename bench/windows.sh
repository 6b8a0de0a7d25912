#!/usr/bin/env bash
# Prints the Windows edition's figures, measured under Wine on a virtual X
# display (Xvfb): velorith.exe's size as shipped (stripped), the time from
# its start to its shown window beside a bare Win32 window holding one Rich
# Edit, and the time from a click on «Рассчитать» to the text in the view;
# the 32-bit velorith.exe's size where it has been built.
# Builds first (scripts/windows.sh --build). RUNS=N sets the starts timed.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VELORITH_WINDOWS_BUILD_DIR:-build-windows}

if [ "${1:-}" != "--inside-xvfb" ]; then
    scripts/windows.sh --build >/dev/null
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside-xvfb
fi

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
export WINEPREFIX=$PWD/$build_dir/wine-bench
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i
    "$wineserver" -w
fi
trap '"$wineserver" -k 2>/dev/null || true' EXIT

echo "velorith.exe, stripped: $(stat -c %s "$build_dir/bin/velorith.exe") bytes (goal: at most 2 MB)"
# The 32-bit program's size too, when it has been built (scripts/windows.sh
# --x86 --build); it cannot be timed here, where no 32-bit program runs.
x86_build_dir=${VELORITH_WINDOWS_X86_BUILD_DIR:-build-windows-x86}
if [ -f "$x86_build_dir/bin/velorith.exe" ]; then
    echo "32-bit velorith.exe, stripped: $(stat -c %s "$x86_build_dir/bin/velorith.exe") bytes (goal: at most 2 MB)"
fi
"$wine" "$build_dir/bench/windows/bench_windows.exe" \
    --program="$PWD/$build_dir/bin/velorith.exe" \
    --bare="$PWD/$build_dir/bench/windows/bare_rich_edit_window.exe" \
    --runs="${RUNS:-10}"
