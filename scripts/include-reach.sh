#!/usr/bin/env bash
# How many compiled files each header reaches, read from ninja's dependency records of a
# built tree (the header checks left out). Usage:
#   scripts/include-reach.sh [engine/core/Engine.h engine/core/Component.h ...]
# The build directory is build/ (or $RR_BUILD_DIR); build it first.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
[ $# -gt 0 ] || set -- engine/core/Engine.h engine/core/Component.h engine/core/EngineParts.h
deps="$(mktemp)"
trap 'rm -f "$deps"' EXIT
ninja -C "$build" -t deps >"$deps"
for header in "$@"; do
  awk -v header="/$header" '
    function close_object() {
      if (object ~ /\.o$/ && object !~ /header-check/) {
        all++; if (hit) reached++
        if (object !~ /^(tests|bench|fuzz)\//) { own++; if (hit) ownReached++ }
      }
    }
    /^[^ \t]/ { close_object(); object = $1; sub(/:$/, "", object); hit = 0; next }
    { if (substr($1, length($1) - length(header) + 1) == header) hit = 1 }
    END {
      close_object()
      printf "%-32s %4d of %d compiled files (%d of the %d outside tests, benchmarks and fuzzers)\n",
             substr(header, 2), reached, all, ownReached, own
    }' "$deps"
done
