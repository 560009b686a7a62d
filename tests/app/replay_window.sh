#!/usr/bin/env bash
# Plays a replay in the game's window, or records one there through the window's own input,
# on a private X server. Usage:
#   replay_window.sh PROGRAM DIR replay FILE [ARG...]  the window plays FILE back (with the
#                                                      program's ARGs); prints its exit code
#   replay_window.sh PROGRAM DIR record FILE   a thumb (xdotool) starts the level and steers
#                                              the fisherman for a while; FILE is the replay,
#                                              or "-" for the one the window keeps itself
# The program's output goes to DIR/out and DIR/log, progress to DIR/data.
set -u
program=$1 dir=$2 mode=$3 file=$4
shift 4
. "$(dirname "$0")/private_display.sh"
start_private_display "$dir"
if [ "$mode" = replay ]; then
  "$program" --replay "$file" "$@" > "$dir/out" 2> "$dir/log"
  echo "exit $?"
  exit 0
fi
record=()
[ "$file" = - ] || record=(--record "$file")
"$program" --data-dir "$dir/data" --window 540x960 "${record[@]}" > "$dir/out" 2> "$dir/log" &
game=$!
for _ in $(seq 600); do grep -q "OnLevelLoad" "$dir/log" && break; sleep 0.1; done
sleep 1
window=$(xdotool search --name "Roe Roller" | head -1)
# The joystick sits at the bottom of the screen: a press there starts the level, and dragging
# from it steers (up the dock, to the side, back).
xdotool mousemove --window "$window" 270 830 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5
xdotool mousemove --window "$window" 270 830 mousedown 1
for step in $(seq 0 40); do xdotool mousemove --window "$window" 270 $((830 - step)) sleep 0.05; done
sleep 4
for step in $(seq 0 40); do xdotool mousemove --window "$window" $((270 + step)) 790 sleep 0.05; done
sleep 2
xdotool mousemove --window "$window" 230 800 sleep 2 mouseup 1 sleep 1
kill -TERM "$game"
wait "$game"
echo "exit $?"
