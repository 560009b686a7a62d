#!/usr/bin/env bash
# Builds the game and runs it; arguments go to roe-roller (try --help or --headless).
# The build stays quiet unless it fails, so that only the game's own output is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
scripts/setup.sh
log="$(mktemp)"
if [ ! -x "$build/app/roe-roller" ]; then
  echo "play: building the game in $build/ (the first build takes a few minutes)" >&2
fi
if ! RR_BUILD_DIR="$build" scripts/build.sh >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "play: the build failed (its output is above)" >&2
  exit 1
fi
rm -f "$log"
exec "$build/app/roe-roller" "$@"
