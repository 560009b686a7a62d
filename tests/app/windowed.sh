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
. "$(dirname "$0")/private_display.sh"
start_private_display "$dir"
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
