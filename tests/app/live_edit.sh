#!/usr/bin/env bash
# Plays the game in a window on a private X server with --watch and edits its level file
# as a designer would: moves a fish, breaks the file, mends it. Takes a picture of the
# window after each step and prints what it saw. Usage: live_edit.sh PROGRAM DIR
#   DIR/content  the copy of the content that is edited; DIR/log the program's log
#   DIR/start.png, moved.png, broken.png, mended.png  the window after each step
# Each step's line reads "STEP ms=N" (from the save to the program's answer in its log),
# then "exit N" for the program's exit code, then what the pictures show.
set -u
program=$1 dir=$2
source_data="$(dirname "$0")/../../data"
rm -rf "$dir/content" "$dir/display" "$dir"/*.png && cp -r "$source_data" "$dir/content"
level="$dir/content/scenes/Level 1.json"
. "$(dirname "$0")/private_display.sh"
start_private_display "$dir"
"$program" --window 540x960 --watch --content "$dir/content" --data-dir "$dir/data" > /dev/null 2> "$dir/log" &
game=$!

count() { grep -c "$1" "$dir/log"; }
# Waits until the log holds more than $2 lines matching $1; prints the milliseconds waited.
wait_for() {
  local start=$(date +%s%3N)
  for _ in $(seq 500); do
    [ "$(count "$1")" -gt "$2" ] && { echo $(( $(date +%s%3N) - start )); return 0; }
    sleep 0.01
  done
  echo timeout
}
# Saves the level as editors do: the new text written beside it, then renamed over it.
save() {
  /usr/bin/python3 - "$level" "$1" "$2" <<'PY'
import os, sys
path, old, new = sys.argv[1:]
text = open(path).read()
assert old in text, old
open(path + ".tmp", "w").write(text.replace(old, new, 1))
os.rename(path + ".tmp", path)
PY
}
# The picture of the screen, through PIL's own X client.
shot() {
  sleep 0.4
  /usr/bin/python3 -c 'import sys; from PIL import ImageGrab; ImageGrab.grab(xdisplay=sys.argv[1]).save(sys.argv[2])' \
    "$DISPLAY" "$dir/$1.png"
}

wait_for "OnLevelLoad" 0 > /dev/null
sleep 1
xdotool mousemove 270 300 click 1  # a tap on the level starts play
sleep 0.5
shot start

loads=$(count "OnLevelLoad")
save '"position": [-2.2, 0.85, 2.5]' '"position": [1.4, 0.85, 1.2]'
echo "moved ms=$(wait_for "OnLevelLoad" "$loads")"
shot moved

refused=$(count "Edit refused")
save '"position": [1.4, 0.85, 1.2]' '"position": [1.4, 0.85 1.2]'
echo "broken ms=$(wait_for "Edit refused" "$refused")"
shot broken

loads=$(count "OnLevelLoad")
save '"position": [1.4, 0.85 1.2]' '"position": [1.4, 0.85, 1.2]'
echo "mended ms=$(wait_for "OnLevelLoad" "$loads")"
shot mended

kill -TERM "$game"
wait "$game"
echo "exit $?"

# What the pictures show: the overlay's dark red panel under the balances, and the soft
# fish gone from where it lay (the same picture there once the file is mended).
/usr/bin/python3 - "$dir" <<'PY'
import sys
from PIL import Image, ImageChops, ImageStat
d = sys.argv[1]
shots = {n: Image.open(f"{d}/{n}.png").convert("RGB") for n in ("start", "moved", "broken", "mended")}
def overlay(im):
    box = im.crop((12, 170, 18, 260))  # the panel's left margin, beside its lines
    px = list(box.getdata())
    return sum(1 for r, g, b in px if r > 2.5 * g and r > 2.5 * b) > 0.8 * len(px)
def differs(a, b):
    box = (0, 150, 170, 230)  # where the soft fish lies in the shipped level
    return max(ImageStat.Stat(ImageChops.difference(a.crop(box), b.crop(box))).mean) > 8
print("overlay " + " ".join(f"{n}={'yes' if overlay(im) else 'no'}" for n, im in shots.items()))
print(f"fish left its place={'yes' if differs(shots['start'], shots['moved']) else 'no'}"
      f" stayed moved once mended={'no' if differs(shots['moved'], shots['mended']) else 'yes'}")
PY
