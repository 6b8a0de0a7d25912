#!/usr/bin/env bash
# Installs the Debian packages Velorith needs to build, run and test, and only
# those that are missing; a machine that has them all is left untouched.
# Package names given as arguments are wanted as well (scripts that need a
# few tools of their own pass them, e.g. scripts/screenshot.sh).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkgconf
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    libbenchmark-dev
    # velorith-cli composes typed names (NFC) with utf8proc's Unicode tables.
    libutf8proc-dev
    # The core's tests are GoogleTest programs, built from its sources with
    # them (natively and, for Windows, cross-built).
    googletest
    fonts-dejavu-core
    python3                 # checks that the generated number texts match their sources
    # The pictures are made from their SVG drawings; a test makes them again
    # and compares.
    librsvg2-bin imagemagick pngquant
    # The web edition's JSON is checked by a JSON reader in the native tests.
    nlohmann-json3-dev
    xvfb xauth
    # Validators of the desktop entry and the AppStream metainfo.
    desktop-file-utils appstream
    # dpkg-shlibdeps, which finds the Debian package's dependencies.
    dpkg-dev
    # velorith-cli's manual page is made from its --help; the package test
    # runs Debian's package checker, and hardening-check (from devscripts)
    # on the programs in the package.
    help2man lintian devscripts
    # The checks on a real desktop, the Qt program's and (under Wine) the
    # Windows edition's: a window manager, the X tools that drive and measure
    # windows (x11-utils has xmessage, which covers one; ImageMagick, above,
    # photographs the screen), and the accessibility bus a screen reader reads.
    openbox xdotool x11-utils x11-xkb-utils
    dbus-daemon at-spi2-core python3-pyatspi
    # The web edition: Emscripten (its optimizer needs acorn), esbuild,
    # which minifies the page's scripts and stylesheet, and the browser its
    # tests drive from Node.
    emscripten node-acorn esbuild nodejs chromium
    # The site's text files are shipped gzipped and in brotli beside them,
    # for a static host to serve as they are.
    brotli
    # The Windows edition: MinGW-w64 (POSIX threads) and its tools, for the
    # 64-bit program and the 32-bit one, Wine (64-bit) to run the 64-bit
    # program and its tests (GoogleTest, above, is built for it too), the
    # Russian locale the tests make for Wine, and NSIS for its installer.
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 wine64 locales nsis
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686
)
# npm installs the browser tests' packages. A Node.js from elsewhere brings
# its own npm, which Debian's package would conflict with.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
