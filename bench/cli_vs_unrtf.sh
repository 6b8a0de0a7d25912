#!/usr/bin/env bash
# velorith-cli against `unrtf --text` on the same 5 MiB RTF text (Russian, the
# document bench_rtf_reader makes), each a whole process, timed side by side
# by hyperfine in one run; prints how many times faster velorith-cli is.
# Builds velorith-cli in Release first, in build-release/ (or
# $VELORITH_BUILD_DIR); installs hyperfine and unrtf when they are missing.
#
#   bench/cli_vs_unrtf.sh [RUNS]     (default 30 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${VELORITH_BUILD_DIR:-build-release}

scripts/install-deps.sh hyperfine unrtf

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELORITH_BUILD_GUI=OFF -DVELORITH_BUILD_TESTS=OFF -DVELORITH_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target velorith-cli bench_rtf_reader

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/gstxt"
# Анна Иванова gives 10: velorith-cli reads gstxt/gs10 of the --data folder.
"$build/bench/bench_rtf_reader" --write="$work/gstxt/gs10" --mib=5

# Both print the whole text; hyperfine sends it to /dev/null.
hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$work/times.json" \
    --command-name velorith-cli "$build/bin/velorith-cli --data $work Анна Иванова" \
    --command-name 'unrtf --text' "unrtf --text $work/gstxt/gs10"

python3 - "$work/times.json" <<'EOF'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ours, theirs = results["velorith-cli"], results["unrtf --text"]
print(f"velorith-cli {ours['mean'] * 1000:.1f} ms, unrtf --text {theirs['mean'] * 1000:.1f} ms "
      f"(means of {len(ours['times'])} runs; medians {ours['median'] * 1000:.1f} and "
      f"{theirs['median'] * 1000:.1f} ms)")
print(f"velorith-cli is {theirs['mean'] / ours['mean']:.1f} times as fast as unrtf --text "
      f"({theirs['median'] / ours['median']:.1f} by the medians)")
EOF
