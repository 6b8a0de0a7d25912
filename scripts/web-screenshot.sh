#!/usr/bin/env bash
# Makes docs/web-desktop.png, docs/web-phone.png, docs/web-dark.png and
# docs/web-print.png again: the page with the result for Анна Иванова at a
# desktop width, at a phone's, with the system set to dark, and its first
# printed page, photographed in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-node.sh tests/web/screenshot.cjs docs
echo "docs/web-desktop.png, docs/web-phone.png, docs/web-dark.png and docs/web-print.png made"
