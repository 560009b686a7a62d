#!/usr/bin/env bash
# Installs the Debian packages the project needs. Usage: scripts/setup.sh [play|all]
#   play  what it takes to build and play the game;
#   all   (the default) that, and what the tests, benchmarks, fuzzing, screenshots, the
#         package and the one-node cluster of the sweep test add (the browser build has its own list in scripts/setup-web.sh).
# Idempotent: packages already present are left alone. Runs apt directly as root; otherwise
# names the missing packages and prints the exact command to run.
set -euo pipefail

PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev fonts-dejavu-core libepoxy-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libopenal-dev
  libfmt-dev libcli11-dev libstb-dev
)
DEV_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0 jq time util-linux valgrind
  libx11-dev xdotool
  clang-14 libclang-rt-14-dev python3 python3-pil strace nodejs
  chromium
  help2man dpkg-dev fakeroot file appstream lintian desktop-file-utils
  slurm-wlm munge
)

case "${1:-all}" in
  play) packages=("${PLAY_PACKAGES[@]}") ;;
  all) packages=("${PLAY_PACKAGES[@]}" "${DEV_PACKAGES[@]}") ;;
  *) echo "usage: scripts/setup.sh [play|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The content schema check's validator comes from npm; a node that brings its own npm needs
# no Debian one.
[ "${1:-all}" = play ] || command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  bash -c "$cmd"
else
  echo "setup: these packages are missing: ${missing[*]}"
  echo "setup: run as root:"
  echo "  sudo bash -c '$cmd'"
  exit 1
fi
