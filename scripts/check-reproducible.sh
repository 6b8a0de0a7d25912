#!/usr/bin/env bash
# Builds what users download twice from the last commit and checks that both
# builds give the same bytes: the Debian package, both velorith.exe (64-bit
# and 32-bit), both Windows zips and the installer, and the web site.
#
# Each build starts from a clone of its own, in folders of different names
# and depths, one after the other, with a different umask, time zone and
# locale; the first takes its time stamp from the last commit, the second is
# given it as SOURCE_DATE_EPOCH. Where anything differs, diffoscope says
# what, and the script fails.
#
#   scripts/check-reproducible.sh [WORK_FOLDER]
#
# WORK_FOLDER keeps the two builds and diffoscope's reports. Without it, a
# temporary folder does, removed again when both builds agree. Only what is
# committed is built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh diffoscope git

keep=${1:+yes}
work=${1:-$(mktemp -d "${TMPDIR:-/tmp}/velorith-reproducible.XXXXXX")}
mkdir -p "$work"
work=$(cd "$work" && pwd)
source_tree=$(pwd)
# A tree without its history (an unpacked source archive) is copied as it
# is, the build folders left out; its time stamp is then the one CMake falls
# back to (cmake/Reproducible.cmake).
commit=$(git rev-parse HEAD 2>/dev/null || true)
epoch=
if [ -n "$commit" ]; then
    epoch=$(git log -1 --format=%ct)
fi
first=$work/first/velorith
second=$work/second/somewhere/much/deeper/velorith-source

# build FOLDER UMASK TZ LOCALE [SOURCE_DATE_EPOCH]
build() {
    local folder=$1 mask=$2 zone=$3 locale=$4 given=${5:-}
    rm -rf "$folder"
    mkdir -p "$(dirname "$folder")"
    if [ -n "$commit" ]; then
        git clone --quiet --no-hardlinks "$source_tree" "$folder"
        git -C "$folder" checkout --quiet "$commit"
    else
        mkdir -p "$folder"
        tar -C "$source_tree" --exclude='./build*' -cf - . | tar -C "$folder" -xpf -
    fi
    (
        umask "$mask"
        export TZ=$zone LC_ALL=$locale
        if [ -n "$given" ]; then
            export SOURCE_DATE_EPOCH=$given
        else
            unset SOURCE_DATE_EPOCH
        fi
        cd "$folder"
        cmake -S . -B build -G Ninja -DVELORITH_WERROR=ON \
            -DVELORITH_BUILD_TESTS=OFF -DVELORITH_BUILD_BENCHMARKS=OFF >/dev/null
        cmake --build build --parallel
        (cd build && cpack -G DEB >/dev/null)
    )
}

echo "== The first build, in $first"
build "$first" 022 UTC C.UTF-8
echo "== The second build, in $second"
build "$second" 002 Asia/Vladivostok C "$epoch"

# What is compared: each path relative to the build folder.
artefacts=(
    windows/bin/velorith.exe
    windows/velorith-1.0-win64.zip
    windows/velorith-1.0-setup.exe
    windows32/bin/velorith.exe
    windows32/velorith-1.0-win32.zip
)
for deb in "$first"/build/*.deb; do
    artefacts+=("${deb#"$first"/build/}")
done
while IFS= read -r -d '' file; do
    artefacts+=("${file#"$first"/build/}")
done < <(find "$first/build/web/site" -type f -print0 | sort -z)

status=0
checked=0
for artefact in "${artefacts[@]}"; do
    a=$first/build/$artefact
    b=$second/build/$artefact
    if [ ! -f "$a" ] || [ ! -f "$b" ]; then
        echo "MISSING  $artefact"
        status=1
        continue
    fi
    checked=$((checked + 1))
    if cmp -s "$a" "$b"; then
        echo "same     $artefact  $(sha256sum < "$a" | cut -c1-16)"
    else
        report=$work/diffoscope-$(echo "$artefact" | tr '/' '_').txt
        echo "DIFFERS  $artefact  (diffoscope: $report)"
        diffoscope --text "$report" "$a" "$b" >/dev/null || true
        head -n 40 "$report"
        status=1
    fi
done
# The site's folders hold the same names.
if ! diff <(cd "$first/build/web/site" && find . | sort) <(cd "$second/build/web/site" && find . | sort); then
    echo "DIFFERS  the site's file list"
    status=1
fi

if [ "$status" -eq 0 ]; then
    echo "Reproducible: $checked artefacts, the same bytes from both builds (SOURCE_DATE_EPOCH=${epoch:-from CMakeLists.txt})."
    if [ -z "$keep" ]; then
        rm -rf "$work"
    fi
else
    echo "Not reproducible: see above and $work" >&2
fi
exit "$status"
