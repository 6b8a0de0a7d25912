#!/usr/bin/env bash
# Builds a reader's fuzzer with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs it: the RTF reader's, seeded with the
# RTF fixtures and the number texts, or the HTML reader's, seeded with the
# instruction page and the HTML fixtures.
#
#   fuzz/run.sh [rtf|html] [SECONDS] [more libFuzzer options]
#                                       (default: rtf, 900 seconds)
#
# Its working corpus and any findings stay in the build folder (build-fuzz/,
# or $VELORITH_FUZZ_BUILD_DIR): fuzz-corpus/ and fuzz-findings/ for RTF,
# fuzz-corpus-html/ and fuzz-findings-html/ for HTML. A finding belongs in
# tests/fixtures/rtf/fuzz/ or tests/fixtures/html/fuzz/ once the fault is
# fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
reader=rtf
if [[ ${1:-} == rtf || ${1:-} == html ]]; then
    reader=$1
    shift
fi
seconds=${1:-900}
shift || true
build=${VELORITH_FUZZ_BUILD_DIR:-build-fuzz}

# A tool for developers, not needed to build or test the program: its
# packages (clang and libFuzzer) come on top of the usual ones.
scripts/install-deps.sh clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELORITH_BUILD_FUZZERS=ON -DVELORITH_SANITIZE=address,undefined \
    -DVELORITH_BUILD_GUI=OFF -DVELORITH_BUILD_TESTS=OFF -DVELORITH_BUILD_BENCHMARKS=OFF \
    -DVELORITH_BUILD_WEB=OFF -DVELORITH_BUILD_WINDOWS=OFF
cmake --build "$build" --target "fuzz_${reader}_reader"

seeds="$build/fuzz-seeds-$reader"
corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
if [[ $reader == html ]]; then
    corpus+=-html
    findings+=-html
fi
mkdir -p "$corpus" "$findings" "$seeds"
if [[ $reader == rtf ]]; then
    cp tests/fixtures/rtf/*.rtf "$seeds/"
    for file in data/gstxt/gs*; do
        cp "$file" "$seeds/$(basename "$file").rtf"
    done
else
    cp data/new_goroskop/instruct.html tests/fixtures/html/*.html "$seeds/"
fi
if compgen -G "tests/fixtures/$reader/fuzz/*" >/dev/null; then
    cp tests/fixtures/"$reader"/fuzz/* "$seeds/"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/bin/fuzz_${reader}_reader" "$corpus" "$seeds" \
    -dict="fuzz/$reader.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 "$@"
