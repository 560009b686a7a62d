#!/usr/bin/env bash
# Plays the game in a window on a private X server and prints the program's exit code.
# Usage: windowed.sh PROGRAM DIR close|display|none [PROGRAM OPTIONS...]
#   close    once the level is loaded, another program destroys the window (xdotool windowclose)
#   display  once the level is loaded, the X server goes away
#   none     nothing from outside: the run ends by itself (give it --frames N)
# The program's log is DIR/log; progress goes to DIR/data.
set -u
program=$1 dir=$2 mode=$3
shift 3
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 90; }
done
Xvfb -displayfd 4 -screen 0 540x960x24 -nolisten tcp 4> "$dir/display" 2> /dev/null &
server=$!
trap 'kill $server 2> /dev/null' EXIT
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$dir/display")"
"$program" --data-dir "$dir/data" "$@" > /dev/null 2> "$dir/log" &
game=$!
if [ "$mode" != none ]; then
  for _ in $(seq 600); do grep -q "OnLevelLoad" "$dir/log" && break; sleep 0.1; done
  sleep 1  # a few frames drawn, so the loss hits a running loop
  if [ "$mode" = close ]; then
    xdotool windowclose "$(xdotool search --name "Roe Roller" | head -1)"
  else
    kill "$server"
  fi
fi
wait "$game"
echo "exit $?"
