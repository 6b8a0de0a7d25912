#!/usr/bin/env bash
# Makes docs/web-desktop.png and docs/web-phone.png again: the page with the
# result for Анна Иванова, at a desktop width and at a phone's, photographed
# in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-node.sh tests/web/screenshot.cjs docs
echo "docs/web-desktop.png and docs/web-phone.png made"
