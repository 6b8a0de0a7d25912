#!/usr/bin/env bash
# The web edition's size and speed (bench/web_bench.cjs) in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/web-node.sh bench/web_bench.cjs
