#!/usr/bin/env bash
# Builds the RTF reader's fuzzer with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs it, seeded with the RTF fixtures and
# the number texts.
#
#   fuzz/run.sh [SECONDS] [more libFuzzer options]     (default 900 seconds)
#
# Its working corpus and any findings stay in the build folder
# (build-fuzz/, or $VELORITH_FUZZ_BUILD_DIR). A finding belongs in
# tests/fixtures/rtf/fuzz/ once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-900}
shift || true
build=${VELORITH_FUZZ_BUILD_DIR:-build-fuzz}

# A tool for developers, not needed to build or test the program: its
# packages (clang and libFuzzer) come on top of the usual ones.
scripts/install-deps.sh clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELORITH_BUILD_FUZZERS=ON -DVELORITH_SANITIZE=address,undefined \
    -DVELORITH_BUILD_GUI=OFF -DVELORITH_BUILD_TESTS=OFF -DVELORITH_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target fuzz_rtf_reader

seeds="$build/fuzz-seeds"
mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$seeds"
cp tests/fixtures/rtf/*.rtf "$seeds/"
for file in data/gstxt/gs*; do
    cp "$file" "$seeds/$(basename "$file").rtf"
done
if compgen -G "tests/fixtures/rtf/fuzz/*" >/dev/null; then
    cp tests/fixtures/rtf/fuzz/* "$seeds/"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/bin/fuzz_rtf_reader" "$build/fuzz-corpus" "$seeds" \
    -dict=fuzz/rtf.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$build/fuzz-findings/" -print_final_stats=1 "$@"
