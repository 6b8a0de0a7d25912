#!/bin/sh
# The Windows packages put to use in the tests' Wine prefix, each state then
# checked by test_packages.exe (see there):
#
#   test_packages.sh installer SETUP WINE WINESERVER TESTS FILES
#       installs silently, checks (as soon as the installer has ended, that
#       it started nothing), uninstalls silently, checks that nothing is
#       left (and asks the registry with Wine's reg as well); then lets
#       test_packages.exe install and uninstall through the pages, headless
#       as every test here, and checks again that nothing is left
#   test_packages.sh portable ZIP WINE WINESERVER TESTS FILES CMAKE
#       unpacks the zip into a folder of its own and checks the copy there
#
# FILES lists what a package holds, separated by |. The installer
# and the uninstaller are waited for with wineserver -w: the uninstaller
# copies itself away and goes on in the copy after the first one has ended.
set -eu
mode=$1
package=$2
wine=$3
wineserver=$4
tests=$5
files=$6
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorith'

# A failed check does not stop the run: the uninstaller still runs, and
# its own checks are made.
status=0
check() {
    stage=$1
    shift
    "$wine" "$tests" "--stage=$stage" "--gtest_filter=$stage.*" "$@" || status=1
}
check_uninstalled() {
    check Uninstalled
    if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
        echo "error: the uninstaller left $uninstall_key" >&2
        status=1
    fi
}

case $mode in
installer)
    "$wine" "$package" /S
    check Installed "--files=$files"
    "$wineserver" -w
    "$wine" 'C:\Program Files\Velorith\uninstall.exe' /S
    "$wineserver" -w
    check_uninstalled
    check InstallOnScreen "--setup=$package"
    "$wineserver" -w
    check UninstallOnScreen
    "$wineserver" -w
    check_uninstalled
    ;;
portable)
    cmake=$7
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    (cd "$folder" && "$cmake" -E tar xf "$package")
    name=$(basename "$package" -win64.zip)
    check Portable "--program=$folder/$name/velorith.exe" "--files=$files"
    ;;
*)
    echo "usage: $0 installer|portable PACKAGE WINE WINESERVER TESTS FILES [CMAKE]" >&2
    exit 2
    ;;
esac
exit $status
