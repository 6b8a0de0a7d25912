#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of the main window with a
# text shown: starts the built program on a virtual X display (Xvfb), types a
# first name and a surname, clicks «Рассчитать» and photographs the window.
# Anyone can run it again; it installs the few tools it needs and builds the
# program and its data first. An argument names another output file.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VELORITH_BUILD_DIR:-build}
program=$build_dir/bin/velorith
# The window's caption, as the program says it.
text() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))[sys.argv[2]])' \
        src/model/program_texts.json "$1"
}
caption=$(text mainWindowCaption)
first_name='Анна'
surname='Иванова'

if [ "${1:-}" != "--inside-xvfb" ]; then
    output=${1:-docs/screenshot.png}
    scripts/install-deps.sh xdotool imagemagick x11-utils
    # The program and the data folder beside it.
    if [ -f "$build_dir/CMakeCache.txt" ]; then
        cmake --build "$build_dir" --target velorith velorith_data
    else
        scripts/build.sh
    fi
    mkdir -p "$(dirname "$output")"
    # A screen of its own, 24-bit colour so that the picture is true to the
    # window's colours; the script runs itself again inside it.
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
        "$0" --inside-xvfb "$output"
fi

output=$2
export LC_ALL=C.UTF-8
"$program" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true' EXIT

# The main window, once it is mapped.
window=
for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "error: the main window did not appear" >&2
    exit 1
fi
sleep 0.5

# Points in the window's client area (the stored layout): the two name
# fields and the Calculate button.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.2
}
click 62 26
xdotool type --delay 60 "$first_name"
click 224 26
xdotool type --delay 60 "$surname"
click 388 24
sleep 1
# A failure would show the error box, captioned with the program's title.
if xdotool search --onlyvisible --name '^Velorith 1\.0$' >/dev/null 2>&1; then
    echo "error: the program showed an error box" >&2
    exit 1
fi
# The pointer off the window, so that no button is shown hovered.
xdotool mousemove 1000 750
sleep 0.3

import -window "$window" "$output"
echo "wrote $output ($(identify -format '%wx%h' "$output"))"
