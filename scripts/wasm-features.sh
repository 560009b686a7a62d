#!/usr/bin/env bash
# Fails when a WebAssembly module needs a feature that phones of the last years lack (the
# set Safari 16.4 and Chrome 91 both run: the first version's features with SIMD128, bulk
# memory, sign extension, mutable globals and saturating float-to-int; no tail calls, no
# garbage collection, no exception instructions). Usage: scripts/wasm-features.sh FILE.wasm
set -euo pipefail
file="${1:?usage: scripts/wasm-features.sh FILE.wasm}"
[ -f "$file" ] || { echo "wasm-features: $file does not exist" >&2; exit 2; }
command -v wasm-opt >/dev/null || { echo "wasm-features: wasm-opt is missing: run scripts/setup-web.sh" >&2; exit 2; }
if ! out=$(wasm-opt --mvp-features --enable-simd --enable-bulk-memory --enable-sign-ext --enable-mutable-globals \
             --enable-nontrapping-float-to-int "$file" -o /dev/null 2>&1); then
  echo "wasm-features: $file needs a WebAssembly feature that older phones do not run:" >&2
  echo "$out" | head -n 20 >&2
  exit 1
fi
echo "wasm-features: $file keeps to the features phones run" >&2
