#!/usr/bin/env bash
# Draws the program's icons from the game's own art: a screenshot of the fish sandbox (the
# fisherman with his roller over a fish, taken by the program itself in a window under Xvfb),
# cut to a square round him, with rounded corners, at the hicolor sizes the desktop uses.
# Writes packaging/icons/roe-roller-SIZE.png. Usage: scripts/icons.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-${RR_BUILD_DIR:-build}}"
program="$build/app/roe-roller"
[ -x "$program" ] || { echo "icons: build the program first ($program is missing)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 540x960x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY="$display" "$program" --scene "Fish Sandbox" --seed 7 --data-dir "$work/data" --quiet \
  --screenshot "$work/shot.png" --at 2 >/dev/null
/usr/bin/python3 - "$work/shot.png" packaging/icons <<'PY'
import sys
from PIL import Image, ImageDraw
shot, out = sys.argv[1], sys.argv[2]
# The square round the fisherman, his roller and the fish under it in the sandbox's view.
art = Image.open(shot).convert("RGBA").crop((170, 300, 500, 630))
big = art.resize((1024, 1024), Image.LANCZOS)
mask = Image.new("L", big.size, 0)
ImageDraw.Draw(mask).rounded_rectangle((0, 0, 1023, 1023), radius=180, fill=255)
big.putalpha(mask)
for size in (16, 32, 48, 64, 128, 192, 256, 512):
    big.resize((size, size), Image.LANCZOS).save(f"{out}/roe-roller-{size}.png", optimize=True)
PY
echo "icons: packaging/icons/roe-roller-{16,32,48,64,128,192,256,512}.png" >&2
