#!/usr/bin/env bash
# Installs and builds what the browser build needs, once. Usage: scripts/setup-web.sh [--for-tests]
#   - Debian packages: Emscripten, the header-only libraries and the font, and dpkg-dev for
#     `apt-get source`; with --for-tests also Chromium and binaryen (the browser tests and
#     the check of the module's WebAssembly features), which playing does not need;
#   - SDL2 and Bullet compiled for WebAssembly from Debian's own source packages, cached
#     outside the checkout (keyed by version, so a later run builds nothing); with
#     --for-tests also GoogleTest and Google Benchmark, for the vertex loops' test and
#     benchmark under node;
#   - with --for-tests, puppeteer-core from npm under web/ (it drives the system's Chromium,
#     downloads none).
# Prints the cache folder on its last line; progress goes to stderr. Runs apt as root,
# otherwise prints the command.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

SDL_VERSION=2.26.5
BULLET_VERSION=3.24
GTEST_VERSION=1.12.1
BENCHMARK_VERSION=1.7.1
cache="${RR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/roe-roller-web}"
for_tests=0
case "${1:-}" in
  --for-tests) for_tests=1 ;;
  "") ;;
  *) echo "setup-web: unknown option $1 (try --for-tests)" >&2; exit 2 ;;
esac

say() { echo "setup-web: $*" >&2; }
fail() { say "$*"; exit 1; }

# --- Debian packages ----------------------------------------------------------------------
PACKAGES=(emscripten dpkg-dev xz-utils cmake ninja-build fonttools
          nlohmann-json3-dev libfmt-dev libglm-dev libcli11-dev libstb-dev fonts-dejavu-core)
[ "$for_tests" -eq 0 ] || PACKAGES+=(chromium binaryen)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    say "these packages are missing: ${missing[*]}"
    fail "run as root: sudo bash -c '$cmd'"
  fi
  say "installing ${missing[*]}"
  bash -c "$cmd" >&2 || fail "the packages ${missing[*]} could not be installed"
fi
command -v emcmake >/dev/null || fail "Emscripten is installed but emcmake is not on PATH"
[ "$for_tests" -eq 0 ] || [ -x /usr/bin/chromium ] || fail "Chromium is installed but /usr/bin/chromium is missing"

# --- Debian's source packages, through a private apt configuration -------------------------
# The deb-src entries are the machine's own deb entries: no package server is named here,
# and nothing under /etc changes.
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Dir::State::Status=/var/lib/dpkg/status"
          -o "APT::Sandbox::User=$(id -un)")

write_source_lists() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  rm -f "$apt_dir"/sources.list.d/*
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: keep those with a "deb" type, now as "deb-src"; drop disabled ones.
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /(^|\n)Enabled:[[:space:]]*no/ { next }
         /(^|\n)Types:[^\n]*(^|[[:space:]])deb([[:space:]]|$)/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" \
      >"$apt_dir/sources.list.d/$(basename "$f")"
  done
}

fetch_source() {  # fetch_source PACKAGE UPSTREAM_VERSION -> prints the unpacked folder
  local pkg="$1" version="$2" dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-$version*" 2>/dev/null | head -n1)
  if [ -z "$dir" ]; then
    if [ ! -f "$apt_dir/updated" ]; then
      write_source_lists
      say "reading the source package lists"
      apt-get "${apt_opts[@]}" update >&2 || fail "apt-get update of the source lists failed"
      touch "$apt_dir/updated"
    fi
    local debver
    debver=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null | awk '/^Version:/ {print $2}' |
             grep -E "^([0-9]+:)?$version[+.~-]" | head -n1 || true)
    [ -n "$debver" ] || fail "no source package $pkg of version $version is available"
    mkdir -p "$cache/src"
    say "fetching the source of $pkg $debver"
    (cd "$cache/src" && apt-get "${apt_opts[@]}" source "$pkg=$debver" >&2) || fail "apt-get source $pkg failed"
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-$version*" | head -n1)
  fi
  [ -n "$dir" ] || fail "the source of $pkg $version did not unpack"
  echo "$dir"
}

# --- the libraries, built once per version -----------------------------------------------
build_library() {  # build_library NAME VERSION SOURCE_DIR cmake-options...
  local name="$1" version="$2" src="$3"
  shift 3
  local prefix="$cache/$name-$version"
  [ -f "$prefix/.built" ] && return 0
  say "building $name $version for WebAssembly (once)"
  rm -rf "$cache/build-$name" "$prefix"
  emcmake cmake -S "$src" -B "$cache/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$cache/build-$name.log" 2>&1 ||
    fail "configuring $name failed; see $cache/build-$name.log"
  # Ninja's step lines go to the terminal as well as the log: this takes minutes.
  cmake --build "$cache/build-$name" -j "${RR_JOBS:-8}" --target install 2>&1 | tee -a "$cache/build-$name.log" >&2 ||
    fail "building $name failed; see $cache/build-$name.log"
  touch "$prefix/.built"
  rm -rf "$cache/build-$name" "$src"  # the installed library is all that is needed again
}

mkdir -p "$cache"
if [ ! -f "$cache/sdl2-$SDL_VERSION/.built" ]; then
  build_library sdl2 "$SDL_VERSION" "$(fetch_source libsdl2 "$SDL_VERSION")" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
fi
if [ ! -f "$cache/bullet-$BULLET_VERSION/.built" ]; then
  build_library bullet "$BULLET_VERSION" "$(fetch_source bullet "$BULLET_VERSION")" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
fi

# The test and benchmark libraries, single-threaded as the module is (no -pthread, which
# would ask for shared memory).
no_threads=(-DCMAKE_THREAD_LIBS_INIT= -DCMAKE_HAVE_THREADS_LIBRARY=1 -DCMAKE_USE_PTHREADS_INIT=1 -DThreads_FOUND=TRUE)
if [ "$for_tests" -eq 1 ] && [ ! -f "$cache/googletest-$GTEST_VERSION/.built" ]; then
  build_library googletest "$GTEST_VERSION" "$(fetch_source googletest "$GTEST_VERSION")" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON "${no_threads[@]}"
fi
if [ "$for_tests" -eq 1 ] && [ ! -f "$cache/benchmark-$BENCHMARK_VERSION/.built" ]; then
  build_library benchmark "$BENCHMARK_VERSION" "$(fetch_source benchmark "$BENCHMARK_VERSION")" \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DBENCHMARK_ENABLE_LIBPFM=OFF -DBENCHMARK_INSTALL_DOCS=OFF -DGIT_VERSION="$BENCHMARK_VERSION" "${no_threads[@]}"
fi

# --- header-only libraries: copies, so the web build never sees the host's /usr/include ----
headers="$cache/include"
if [ ! -f "$headers/.copied" ]; then
  rm -rf "$headers" && mkdir -p "$headers/stb"
  cp -r /usr/include/nlohmann /usr/include/fmt /usr/include/glm /usr/include/CLI "$headers/"
  cp /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h "$headers/stb/"
  touch "$headers/.copied"
fi

# --- the browser test's driver -------------------------------------------------------------
if [ "$for_tests" -eq 1 ] && [ ! -d "$root/web/node_modules/puppeteer-core" ]; then
  say "installing puppeteer-core (npm)"
  (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2) || fail "npm could not install puppeteer-core"
fi

echo "$cache"
