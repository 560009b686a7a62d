#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are left alone. Runs apt directly as root,
# otherwise prints the exact command to run.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev fonts-dejavu-core libepoxy-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libopenal-dev
  libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0
  libx11-dev xdotool
  clang-14 libclang-rt-14-dev python3 strace
  chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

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
