#!/usr/bin/env bash
# Builds everything and runs the test suite. Extra arguments are cmake options, e.g.
#   RR_BUILD_DIR=build-asan scripts/test.sh -DRR_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
RR_BUILD_DIR="$build" scripts/build.sh "$@"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
