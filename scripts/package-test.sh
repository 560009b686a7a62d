#!/usr/bin/env bash
# Tests the install rules and the Debian package:
#   1. `cmake --install` of the test build into a scratch prefix; the installed program runs a
#      headless game from its own prefix's content (with the source tree's content hidden);
#   2. the .deb (scripts/package.sh): lintian reports no errors, the AppStream metadata and
#      the desktop entry validate; as root, `apt-get install ./roe-roller_*.deb` installs it
#      with its dependencies, the installed program runs headless, the man page opens, and
#      `apt-get purge` removes every file it installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${RR_BUILD_DIR:-build}"
say() { echo "package-test: $*"; }
fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Plays one headless minute from a fresh data directory and checks which content it read.
play() {  # play PROGRAM EXPECTED_CONTENT_DIR
  local log="$scratch/run.log"
  env -u ROE_ROLLER_CONTENT_DIR "$1" --headless --autoplay --seed 3 --minutes 1 --data-dir "$scratch/data-$RANDOM" \
    >"$log" 2>&1 || { cat "$log"; fail "$1 did not run"; }
  grep -q "Content directory: $2\$" "$log" || { cat "$log"; fail "$1 did not read its content from $2"; }
  grep -q "^Roe Roller run" "$log" || { cat "$log"; fail "$1 printed no run summary"; }
}

say "cmake --install into a scratch prefix"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for f in bin/roe-roller share/roe-roller/scenes/Base.json share/applications/roe-roller.desktop \
         share/metainfo/net.roeroller.RoeRoller.metainfo.xml share/icons/hicolor/256x256/apps/roe-roller.png \
         share/man/man6/roe-roller.6.gz share/doc/roe-roller/copyright; do
  [ -e "$scratch/prefix/$f" ] || fail "the install has no $f"
done
# A copy of the prefix elsewhere still finds its own content: nothing points back at the tree.
cp -a "$scratch/prefix" "$scratch/moved"
play "$scratch/moved/bin/roe-roller" "$scratch/moved/share/roe-roller"
"$scratch/moved/bin/roe-roller" --version | grep -q '^roe-roller [0-9]' || fail "--version"

say "metadata"
appstreamcli validate --no-net packaging/net.roeroller.RoeRoller.metainfo.xml
desktop-file-validate packaging/roe-roller.desktop

say "the Debian package"
deb="$(scripts/package.sh 2>"$scratch/package.log" | tail -n1)" || { cat "$scratch/package.log"; fail "scripts/package.sh"; }
lintian_out="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
[ -n "$lintian_out" ] && echo "$lintian_out"
if echo "$lintian_out" | grep -q '^E:'; then fail "lintian reports errors"; fi

if [ "$(id -u)" -ne 0 ]; then
  say "not root: the package is built and checked, not installed"
  exit 0
fi
if dpkg-query -W -f='${Status}' roe-roller 2>/dev/null | grep -q 'install ok installed'; then
  fail "roe-roller is already installed on this machine; remove it first (apt-get purge roe-roller)"
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; fail "apt-get install"; }
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y roe-roller >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
mapfile -t files < <(dpkg-query -L roe-roller | while read -r f; do [ -f "$f" ] && echo "$f"; done)
# The menu entry's command, found on a desktop session's PATH, is the installed program.
entry="$(sed -n 's/^Exec=//p' /usr/share/applications/roe-roller.desktop)"
program="$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v "$entry")" || fail "the menu entry's $entry is not on PATH"
[ "$program" = /usr/games/roe-roller ] || fail "the menu entry runs $program"
play "$program" /usr/share/roe-roller
man -l /usr/share/man/man6/roe-roller.6.gz >/dev/null 2>&1 || zcat /usr/share/man/man6/roe-roller.6.gz | grep -q '^.TH ROE-ROLLER "6"' ||
  fail "the man page"
desktop-file-validate /usr/share/applications/roe-roller.desktop
DEBIAN_FRONTEND=noninteractive apt-get purge -y roe-roller >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get purge"; }
for f in "${files[@]}"; do [ ! -e "$f" ] || fail "$f is left after the package was removed"; done
say "installed ${#files[@]} files, ran, removed them all"
