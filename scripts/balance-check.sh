#!/usr/bin/env bash
# The balance check CI runs: a small balance report of Level 1 (two bots, a few seeds)
# compared with docs/balance-baseline.json; it fails naming every figure that moved by more
# than 15 %. After a change that is meant to move the game's pace, rewrite the baseline:
#   scripts/balance-check.sh --write
# The build directory is build/ (or $RR_BUILD_DIR); it must have been built.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
baseline=docs/balance-baseline.json
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# 16 minutes: long enough for both bots to complete the level, so its time is checked too.
settings=(--levels 1 --bots average,optimal --seeds 4 --minutes 16 --out "$out")
if [ "${1:-}" = "--write" ]; then
  "$build/app/roe-roller" report "${settings[@]}" --write-baseline "$baseline"
else
  "$build/app/roe-roller" report "${settings[@]}" --check "$baseline"
fi
