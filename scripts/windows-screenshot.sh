#!/usr/bin/env bash
# Makes docs/windows.png, a picture of the Windows edition under Wine: builds
# it (scripts/windows.sh --build), starts velorith.exe on a virtual X display
# (Xvfb) with openbox, fills in a first name and a surname and clicks
# «Рассчитать» through window messages (bench/windows/fill_window.exe; keys
# typed through X into Wine get lost), and photographs the window. An
# argument names another output file.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VELORITH_WINDOWS_BUILD_DIR:-build-windows}
caption='Числа Вашего имени и планеты'

if [ "${1:-}" != "--inside-xvfb" ]; then
    output=${1:-docs/windows.png}
    scripts/install-deps.sh imagemagick
    scripts/windows.sh --build
    mkdir -p "$(dirname "$output")"
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
        "$0" --inside-xvfb "$output"
fi

output=$2
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEPREFIX=$PWD/$build_dir/wine-screenshot
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i
    "$wineserver" -w
fi

openbox >/dev/null 2>&1 &
openbox_pid=$!
"$wine" "$build_dir/bin/velorith.exe" &
program_pid=$!
trap '"$wineserver" -k 2>/dev/null || true; kill "$openbox_pid" 2>/dev/null || true' EXIT

window=
for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "error: the main window did not appear" >&2
    exit 1
fi
"$wine" "$build_dir/bench/windows/fill_window.exe" 'Анна' 'Иванова'
sleep 1
if xdotool search --onlyvisible --name '^Velorith 1\.0$' >/dev/null 2>&1; then
    echo "error: the program showed an error box" >&2
    exit 1
fi
import -window "$window" -frame "$output" 2>/dev/null || import -window "$window" "$output"
echo "wrote $output ($(identify -format '%wx%h' "$output"))"
# The trap ends Wine, and with it the program.
