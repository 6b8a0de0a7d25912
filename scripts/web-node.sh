#!/usr/bin/env bash
# Runs a Node script against the web edition as the web tests do: builds the
# site (scripts/web.sh --build), installs the tests' pinned npm packages into
# build-web/npm/ and runs `node SCRIPT ARGS...` with the site, Debian's
# Chromium and the packages in its environment. scripts/web-screenshot.sh and
# bench/web.sh use it.
set -euo pipefail
cd "$(dirname "$0")/.."
script=$1
shift
scripts/web.sh --build >/dev/null

tools=build-web/npm
mkdir -p "$tools"
if ! cmp -s web/package-lock.json "$tools/package-lock.json" || [ ! -d "$tools/node_modules" ]; then
    cp web/package.json web/package-lock.json "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
fi

NODE_PATH="$PWD/$tools/node_modules" VELORITH_SITE="$PWD/build-web/site" \
    VELORITH_CHROMIUM="$(command -v chromium)" \
    exec node "$script" "$@"
