#!/usr/bin/env bash
# Installs what is missing, configures and builds. Usage: scripts/build.sh [cmake options]
# The build directory is build/ (or $RR_BUILD_DIR); RR_SETUP=play installs only what playing
# needs (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh "${RR_SETUP:-all}"
build="${RR_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" ${RR_TARGET:+--target "$RR_TARGET"}
