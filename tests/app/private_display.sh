# Sourced by the window tests. start_private_display DIR checks for Xvfb and xdotool, starts
# a private 540x960 X server (its display number in DIR/display), stops it when the script
# exits, and exports DISPLAY; $server is its pid.
start_private_display() {
  local dir=$1
  for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 90; }
  done
  rm -f "$dir/display"
  Xvfb -displayfd 4 -screen 0 540x960x24 -nolisten tcp 4> "$dir/display" 2> /dev/null &
  server=$!
  trap 'kill $server 2> /dev/null' EXIT
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "no X server"; exit 91; }
  export DISPLAY=":$(cat "$dir/display")"
}
