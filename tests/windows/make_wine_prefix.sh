#!/bin/sh
# Makes a fresh Wine prefix for one run of the Windows tests: PREFIX WINE
# WINESERVER LOCALES [GRAPHICS]. Headless by default: Wine draws with its
# null display driver, so the tests need no X display and put no window on
# one; GRAPHICS x11 makes a prefix that draws on the X display of $DISPLAY,
# for the desktop test. LOCALES gets the Russian UTF-8 locale the tests run
# in (Debian's locales package has its source), whether or not the system
# has it.
set -eu
prefix=$1
wine=$2
wineserver=$3
locales=$4
graphics=${5:-null}
mkdir -p "$locales"
localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
export WINEPREFIX="$prefix"
# A server left over from an earlier run of this prefix goes first.
"$wineserver" -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$prefix"
"$wine" wineboot -i
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f
"$wineserver" -w
