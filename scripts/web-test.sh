#!/usr/bin/env bash
# The browser build's tests: builds the web version (scripts/web.sh --build-only) and the
# desktop program, checks that the module uses only WebAssembly features that phones of the
# last years run and that its SIMD128 vertex loops give the portable loops' results (their
# test under node), then runs web/test/ with node's test runner: the same seeded run
# natively and under node, and the game in headless Chromium. Fails with the reason when Emscripten
# or Chromium cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh --for-tests >/dev/null
scripts/web.sh --build-only
absolute() { case "$1" in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
desktop=$(absolute "${RR_BUILD_DIR:-build}")
if [ ! -x "$desktop/app/roe-roller" ]; then
  echo "web-test: building the desktop program in $desktop" >&2
  RR_BUILD_DIR="$desktop" scripts/build.sh
fi
web=$(absolute "${RR_WEB_BUILD_DIR:-build-web}")
scripts/wasm-features.sh "$web/app/roe-roller.wasm"
# The browser's SIMD128 vertex loops against the portable ones, under node.
NODE_PATH=/usr/share/nodejs cmake --build "$web" --target test-vertex-kernels-node bench-fish-node
node "$web/web/test-vertex-kernels-node.js"
export NODE_PATH="$PWD/web/node_modules:/usr/share/nodejs"
export RR_DESKTOP_BIN="$desktop/app/roe-roller" RR_NODE_BIN="$web/web/roe-roller-node.js" RR_WEB_ROOT="$web/site"
node --test web/test/*.test.js
