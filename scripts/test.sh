#!/usr/bin/env bash
# Installs what is missing, builds Velorith with warnings as errors and runs
# every test: first the unit, window and desktop tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the whole suite on an ordinary build,
# which makes the web edition's site too and drives it in the browser, and
# the Windows program, whose tests run under Wine; last, what users download
# built twice from the last commit must come out the same
# (scripts/check-reproducible.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

# The sanitizers watch the native code; the site is WebAssembly, the Windows
# program is cross-built and the benchmarks are not run, so this build
# leaves them out.
VELORITH_BUILD_DIR=build-sanitize scripts/build.sh \
    -DVELORITH_WERROR=ON -DVELORITH_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug \
    -DVELORITH_BUILD_GUI=ON -DVELORITH_BUILD_WEB=OFF -DVELORITH_BUILD_WINDOWS=OFF -DVELORITH_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L '^(unit|window|desktop)$'

VELORITH_BUILD_DIR=build scripts/build.sh -DVELORITH_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/check-reproducible.sh
