#!/usr/bin/env bash
# Makes every picture the programs ship from our SVG drawings, with Debian's
# rasteriser (rsvg-convert, librsvg2-bin), ImageMagick's convert and, for the
# web app's icons, pngquant:
#
#   resources/velorith.svg            the program icon, drawn for 32 px and up
#     -> resources/icons/velorith-<n>.png   n = 32 48 64 128 256 (the hicolor
#                                           theme) and 192 512 (a web app manifest;
#                                           256 colours with their transparency, a
#                                           third of the size, as the web page must
#                                           stay small)
#   resources/icons/velorith-16.svg   the same icon drawn again for 16 px
#     -> resources/icons/velorith-16.png
#   -> resources/velorith.ico         the program file's icon: 16, 32, 48 and
#                                     256 px in one file, from the PNGs above
#   resources/icons/window_icon.svg   the main window's icon
#     -> resources/icons/window_icon.png    15 x 15, true colour, no alpha
#   resources/about_picture.svg       the About dialog's picture
#     -> resources/about_picture.jpg        125 x 105, baseline JPEG (JFIF)
#   resources/velorith.svg            the icon again, on the main window's money
#     -> resources/installer_picture.bmp    green: the Windows installer's last
#                                           page, 164 x 314, 24-bit BMP
#
#   scripts/make-pictures.sh           write the pictures into resources/
#   scripts/make-pictures.sh --check   make them in a temporary folder and
#                                      fail when the committed ones differ
#
# The pictures are committed, so building the programs needs neither tool.
# Rasterisers differ a little from version to version in how they smooth
# edges, so --check does not compare bytes: it compares each picture's
# format, size and channels exactly and its pixels within a small tolerance,
# which a forgotten run after changing a drawing does not pass.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
    "") ;;
    --check) check=true ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

for tool in rsvg-convert convert compare identify pngquant python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make-pictures: $tool not found; scripts/install-deps.sh installs it" >&2
        exit 1
    fi
done

resources=resources
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if $check; then
    out=$work/out
else
    out=$resources
fi
mkdir -p "$out/icons"

# PNGs without the time stamps ImageMagick would add, so that a run on the
# same tools gives the same bytes.
stamp_free=(-strip -define png:exclude-chunks=date,time)

for size in 32 48 64 128 192 256 512; do
    rsvg-convert --width "$size" --height "$size" "$resources/velorith.svg" \
        --output "$out/icons/velorith-$size.png"
done
rsvg-convert --width 16 --height 16 "$resources/icons/velorith-16.svg" --output "$out/icons/velorith-16.png"
for size in 192 512; do
    pngquant --speed 1 --strip --force --output "$out/icons/velorith-$size.png.new" 256 "$out/icons/velorith-$size.png"
    mv "$out/icons/velorith-$size.png.new" "$out/icons/velorith-$size.png"
done

# Windows picks the entry nearest the size it shows. Entries below 256 px
# are 32-bit DIBs with alpha, the 256 px one is stored as PNG.
convert "$out/icons/velorith-16.png" "$out/icons/velorith-32.png" "$out/icons/velorith-48.png" \
    "$out/icons/velorith-256.png" "$out/velorith.ico"

# The window icon is true colour without transparency: flattened on its own
# navy, written as 8-bit RGB.
rsvg-convert --width 15 --height 15 "$resources/icons/window_icon.svg" --output "$work/window_icon.png"
convert "$work/window_icon.png" -background '#0c1440' -flatten -alpha off "${stamp_free[@]}" \
    -define png:color-type=2 "PNG24:$out/icons/window_icon.png"

# Baseline, not progressive (old decoders need it); no metadata; colour at
# full resolution (4:4:4), so that the small stars keep theirs.
rsvg-convert --width 125 --height 105 "$resources/about_picture.svg" --output "$work/about_picture.png"
convert "$work/about_picture.png" -background '#060a24' -flatten -alpha off -strip \
    -interlace none -sampling-factor 1x1 -quality 92 "JPEG:$out/about_picture.jpg"

# The installer's picture stands at the left of its last page, as tall as the
# page: the icon in its upper part on the green of the main window's strip,
# as the program's look has it. A plain 24-bit BMP (BMP3), which Windows'
# LoadImage reads on every version.
strip=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["colors"]["strip"])' \
    src/model/program_look.json)
rsvg-convert --width 128 --height 128 "$resources/velorith.svg" --output "$work/installer_icon.png"
convert -size 164x314 "xc:$strip" "$work/installer_icon.png" -geometry +18+56 -composite \
    -alpha off -type TrueColor -strip "BMP3:$out/installer_picture.bmp"

pictures=(about_picture.jpg installer_picture.bmp velorith.ico icons/window_icon.png)
for size in 16 32 48 64 128 192 256 512; do
    pictures+=("icons/velorith-$size.png")
done

if ! $check; then
    for picture in "${pictures[@]}"; do
        echo "wrote $resources/$picture"
    done
    exit 0
fi

# What a picture is, frame by frame: format, size, depth and channels.
describe() {
    identify -format '%m %wx%h %z-bit %[channels]\n' "$1"
}

# Root-mean-square difference of two frames, 0 (same) to 1.
difference() {
    local metric
    metric=$(compare -metric RMSE "$1" "$2" null: 2>&1 >/dev/null || true)
    metric=${metric##*(}
    echo "${metric%)*}"
}

stale=()
for picture in "${pictures[@]}"; do
    committed=$resources/$picture
    made=$out/$picture
    if [ ! -f "$committed" ]; then
        echo "make-pictures: $committed is missing" >&2
        stale+=("$committed")
        continue
    fi
    if [ "$(describe "$committed")" != "$(describe "$made")" ]; then
        echo "make-pictures: $committed is not what the drawing makes:" >&2
        echo "  committed: $(describe "$committed" | tr '\n' ';')" >&2
        echo "  made:      $(describe "$made" | tr '\n' ';')" >&2
        stale+=("$committed")
        continue
    fi
    frames=$(describe "$made" | wc -l)
    for ((frame = 0; frame < frames; ++frame)); do
        rmse=$(difference "$committed[$frame]" "$made[$frame]")
        if ! awk -v d="$rmse" 'BEGIN { exit !(d + 0 == d && d < 0.01) }'; then
            echo "make-pictures: $committed (frame $frame) differs from what its drawing makes (RMSE $rmse)" >&2
            stale+=("$committed")
            break
        fi
    done
done

if [ ${#stale[@]} -gt 0 ]; then
    echo "make-pictures: run scripts/make-pictures.sh and commit the result" >&2
    exit 1
fi
echo "make-pictures: all ${#pictures[@]} pictures are up to date"
