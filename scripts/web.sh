#!/usr/bin/env bash
# Installs what is missing, builds the web edition into build-web/site/ and
# serves it on http://127.0.0.1:8000/ until stopped (Ctrl+C).
#   scripts/web.sh --build   only builds; build-web/site/index.html then
#                            works opened as a file as well.
# Extra arguments go to CMake's configure step. The ordinary build makes the
# same site in its own tree (build/web/site/); this script needs no Qt.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
if [ "${1:-}" = "--build" ]; then
    serve=0
    shift
fi

scripts/install-deps.sh

build_dir=build-web
emcmake cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir" --parallel

if [ "$serve" -eq 1 ]; then
    echo "Velorith on http://127.0.0.1:8000/ (Ctrl+C stops it)"
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$build_dir/site"
fi
