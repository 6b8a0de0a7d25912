#!/usr/bin/env bash
# Makes the pictures of the Windows edition under Wine in docs/: builds it
# (scripts/windows.sh --build), starts velorith.exe on a virtual X display
# (Xvfb) with openbox at a screen density of 96 and of 144 dots an inch,
# fills in a first name and a surname and clicks «Рассчитать» through window
# messages (bench/windows/fill_window.exe), photographs the window, then
# opens the About dialog with F1 and photographs that:
#   docs/windows.png, docs/windows-about.png          at 96 dots an inch
#   docs/windows-144.png, docs/windows-about-144.png  at 144
# An argument names another folder for them.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VELORITH_WINDOWS_BUILD_DIR:-build-windows}
# The windows' captions, as the program says them.
text() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))[sys.argv[2]])' \
        src/model/program_texts.json "$1"
}
caption=$(text mainWindowCaption)
about_caption=$(text aboutCaption)

if [ "${1:-}" != "--inside-xvfb" ]; then
    folder=${1:-docs}
    scripts/install-deps.sh imagemagick
    scripts/windows.sh --build
    mkdir -p "$folder"
    exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24 -nolisten tcp" \
        "$0" --inside-xvfb "$folder"
fi

folder=$2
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
trap '"$wine" reg delete "HKCU\\Control Panel\\Desktop" /v LogPixels /f >/dev/null 2>&1 || true;
      "$wineserver" -k 2>/dev/null || true; kill "$openbox_pid" 2>/dev/null || true' EXIT

# The shown window with exactly this caption, once it is there.
shown_window() {
    local window=
    for _ in $(seq 1 200); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "error: the window «$1» did not appear" >&2
        exit 1
    fi
    echo "$window"
}

photograph() {
    import -window "$1" -frame "$2" 2>/dev/null || import -window "$1" "$2"
    echo "wrote $2 ($(identify -format '%wx%h' "$2"))"
}

for dpi in 96 144; do
    suffix=$([ "$dpi" = 96 ] && echo "" || echo "-$dpi")
    # Windows' own setting for the screen's density, which the program reads
    # when it starts.
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    "$wineserver" -w
    "$wine" "$build_dir/bin/velorith.exe" &
    window=$(shown_window "$caption")
    "$wine" "$build_dir/bench/windows/fill_window.exe" 'Анна' 'Иванова'
    sleep 1
    if xdotool search --onlyvisible --name '^Velorith 1\.0$' >/dev/null 2>&1; then
        echo "error: the program showed an error box" >&2
        exit 1
    fi
    photograph "$window" "$folder/windows$suffix.png"
    xdotool windowactivate --sync "$window" key F1
    about=$(shown_window "$about_caption")
    sleep 1
    photograph "$about" "$folder/windows-about$suffix.png"
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
done
