#!/usr/bin/env bash
# Builds the game and runs it; arguments go to roe-roller (try --help or --headless).
# Installs only what playing needs (scripts/setup.sh play) and builds only the program; a
# build folder of its own making has the tests and benchmarks off. The build stays quiet
# unless it fails, so that only the game's own output is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
scripts/setup.sh play
options=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  options=(-DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF)
  echo "play: building the game in $build/ (the first build takes a few minutes)" >&2
fi
log="$(mktemp)"
if ! RR_SETUP=play RR_TARGET=roe-roller RR_BUILD_DIR="$build" scripts/build.sh "${options[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "play: the build failed (its output is above)" >&2
  exit 1
fi
rm -f "$log"
# Playing from the source tree is where content gets edited: a saved scene, template or
# data asset takes effect in the running game. The report is a command of its own.
if [ "${1:-}" != report ]; then set -- --watch "$@"; fi
exec "$build/app/roe-roller" "$@"
