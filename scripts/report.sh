#!/usr/bin/env bash
# Builds, plays a balance report of Level 1 (lazy, average and optimal bots, 10 seeds, runs
# of 20 minutes) into build/report/, and renders its page with headless Chromium into
# docs/balance-report.png. Extra arguments go to the report (e.g. --levels 0-3).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
RR_BUILD_DIR="$build" scripts/build.sh >/dev/null
out="$build/report"
"$build/app/roe-roller" report --levels 1 --bots lazy,average,optimal --seeds 10 --minutes 20 --out "$out" "$@"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$profile" \
  --window-size=1280,1540 --screenshot="$PWD/docs/balance-report.png" "file://$PWD/$out/index.html" 2>/dev/null
echo "Rendered $out/index.html into docs/balance-report.png"
