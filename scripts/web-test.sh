#!/usr/bin/env bash
# The browser build's tests: builds the web version (scripts/web.sh --build-only) and the
# desktop program, then runs web/test/ with node's test runner: the same seeded run natively
# and under node, and the game in headless Chromium. Fails with the reason when Emscripten
# or Chromium cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only
desktop="${RR_BUILD_DIR:-build}"
if [ ! -x "$desktop/app/roe-roller" ]; then
  RR_BUILD_DIR="$desktop" scripts/build.sh >/dev/null
fi
web="${RR_WEB_BUILD_DIR:-build-web}"
export NODE_PATH="$PWD/web/node_modules:/usr/share/nodejs"
export RR_DESKTOP_BIN="$PWD/$desktop/app/roe-roller" RR_NODE_BIN="$PWD/$web/web/roe-roller-node.js" \
       RR_WEB_ROOT="$PWD/$web/site"
node --test web/test/*.test.js
