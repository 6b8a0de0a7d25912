#!/usr/bin/env bash
# Installs what is missing, builds Velorith with warnings as errors and runs
# every test: first the guiless unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole suite on an ordinary build,
# the web edition's browser tests among them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

VELORITH_BUILD_DIR=build-sanitize scripts/build.sh \
    -DVELORITH_WERROR=ON -DVELORITH_SANITIZE=address,undefined \
    -DVELORITH_BUILD_GUI=OFF -DVELORITH_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L unit

# The web edition's site, which the full build's web tests drive.
scripts/web.sh --build -DVELORITH_WERROR=ON

VELORITH_BUILD_DIR=build scripts/build.sh -DVELORITH_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"
