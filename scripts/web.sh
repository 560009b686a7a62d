#!/usr/bin/env bash
# Builds the browser version into build-web/ (or $RR_WEB_BUILD_DIR) and serves it. Usage:
#   scripts/web.sh [--host ADDR] [--port N] [--build-only]
# Listens on 127.0.0.1 (this machine only) and a free port unless told otherwise; to play on
# a phone on the same network, pass --host 0.0.0.0 and open http://THIS-MACHINE:PORT/.
# Playing needs no browser installed here; scripts/web-test.sh adds what its tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
host=127.0.0.1 port=0 serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host="${2:?--host needs an address}"; shift 2 ;;
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "web: unknown option $1 (try --host ADDR, --port N, --build-only)" >&2; exit 2 ;;
  esac
done
cache=$(scripts/setup-web.sh | tail -n1)
export NODE_PATH=/usr/share/nodejs
build="${RR_WEB_BUILD_DIR:-build-web}"
jobs="${RR_JOBS:-8}"
echo "web: building the browser version in $build (ninja prints each step)" >&2
emcmake cmake -S . -B "$build" -G Ninja -DRR_PLATFORM=web -DRR_WEB_CACHE="$cache" -DCMAKE_BUILD_TYPE=Release \
  -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target roe-roller-site roe-roller-node
[ "$serve" -eq 1 ] || exit 0
exec node web/serve.js --root "$build/site" --host "$host" --port "$port"
