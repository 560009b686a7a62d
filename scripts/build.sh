#!/usr/bin/env bash
# Installs what is missing, configures and builds. Usage: scripts/build.sh [cmake options]
# The build directory is build/ (or $RR_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build="${RR_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
