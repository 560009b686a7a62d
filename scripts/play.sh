#!/usr/bin/env bash
# Builds the game and runs it; arguments go to roe-roller (try --help or --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
RR_BUILD_DIR="${RR_BUILD_DIR:-build}" scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "${RR_BUILD_DIR:-build}/app/roe-roller" "$@"
