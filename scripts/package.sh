#!/usr/bin/env bash
# Builds the Debian package: a Release build of the program alone in build-deb/ (or
# $RR_DEB_BUILD_DIR) with the program in /usr/games as Debian's policy has it, then
# `cpack -G DEB`. Prints the package's path on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_DEB_BUILD_DIR:-build-deb}"
scripts/setup.sh >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF \
  -DRR_INSTALL_BINDIR=games >&2
echo "package: building the program in $build/" >&2
cmake --build "$build" >&2
rm -f "$build"/roe-roller_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$PWD/$build"/roe-roller_*.deb
