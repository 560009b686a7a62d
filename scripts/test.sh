#!/usr/bin/env bash
# Builds everything and runs the test suite. Extra arguments are cmake options, e.g.
#   RR_BUILD_DIR=build-asan scripts/test.sh -DRR_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
# Tests and benchmarks on unless the arguments say otherwise (a build first made by
# scripts/play.sh has them off).
RR_BUILD_DIR="$build" scripts/build.sh -DRR_BUILD_TESTS=ON -DRR_BUILD_BENCH=ON "$@"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
