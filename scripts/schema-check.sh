#!/usr/bin/env bash
# The content schema check CI runs: the built program writes the JSON Schema of every kind of
# content file (`roe-roller schema`), and ajv, a standard validator from npm, checks every JSON
# file of the content folder against it; each problem names the file and the JSON path.
# Usage: scripts/schema-check.sh [CONTENT_DIR]   (default: data/)
# The build directory is build/ (or $RR_BUILD_DIR); it must have been built. The validator is
# installed under tools/schema/ from its lock file on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
content="${1:-data}"
program="$build/app/roe-roller"
[ -x "$program" ] || { echo "schema-check: $program is missing; build first (scripts/build.sh)" >&2; exit 1; }
command -v node >/dev/null && command -v npm >/dev/null ||
  { echo "schema-check: node and npm are missing; run scripts/setup.sh" >&2; exit 1; }
if [ ! -f tools/schema/node_modules/ajv/package.json ]; then
  npm ci --prefix tools/schema --no-audit --no-fund --loglevel=error >&2
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$program" schema --out "$out" >/dev/null
node tools/schema/check.mjs "$out" "$content"
# The validator's own tests: the files the game refuses fail it too (they skip when the
# validator is missing, so they run here, where it has just been installed).
if [ -x "$build/tests/test_app" ]; then
  "$build/tests/test_app" --gtest_filter='SchemaRun.*' --gtest_brief=1
fi
