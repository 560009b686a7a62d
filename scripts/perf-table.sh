#!/usr/bin/env bash
# Measures the performance budgets and writes docs/performance.md: one table of current
# figures with the command behind each, the build type, the machine and the date, followed
# by the sections kept by hand. Older figures are in the file's git history.
#
# Usage: scripts/perf-table.sh [--no-window] [--no-report]
# Builds into build/ (or $RR_BUILD_DIR) first. Every measure runs pinned to one core
# ($RR_PERF_CORE, default 2); the windowed figures need Xvfb, the report's a tmpfs at
# /dev/shm. CPU time is quoted where wall time is noisy on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
window=1 report=1
for a in "$@"; do
  case "$a" in
    --no-window) window=0 ;;
    --no-report) report=0 ;;
    *) echo "usage: scripts/perf-table.sh [--no-window] [--no-report]" >&2; exit 2 ;;
  esac
done
build="${RR_BUILD_DIR:-build}"
core="${RR_PERF_CORE:-2}"
pin="taskset -c $core"
game="$build/app/roe-roller"
content="$PWD/data"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

scripts/build.sh >/dev/null
cmake --build "$build" --target bench_fish bench_tween bench_physics >/dev/null

rows=()
row() {
  local command="\`$4\`"
  [ "$4" = same ] && command="the same"
  rows+=("| $1 | $2 | ${3:-–} | $command |")
}

# The cases each benchmark program runs here.
declare -A cases=(
  [bench_fish]='GrindingStep|Normals'
  [bench_tween]='BM_FloatTweens/10000'
  [bench_physics]='ShippedLevel$|RawBulletAnchor'
)
# A median of a benchmark case, in the case's own unit: bench PROGRAM CASE FIELD
bench() {
  local out="$work/$1.json"
  [ -f "$out" ] || $pin "$build/bench/$1" --benchmark_filter="${cases[$1]}" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$out" 2>/dev/null
  jq -r --arg n "$2" --arg f "$3" \
    '.benchmarks[] | select(.run_name == $n and .aggregate_name == "median") | .[$f]' "$out" | head -1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
fmt() { awk -v v="$1" -v d="${2:-2}" 'BEGIN { printf "%.*f", d, v }'; }

# --- benchmarks ----------------------------------------------------------------------------
step=$(bench bench_fish BM_GrindingStep cpu_time)
portable=$(bench bench_fish BM_GrindingStep_Portable cpu_time)
anchor=$(bench bench_fish BM_GrindingStep_PlainAnchor cpu_time)
row "Grinding step (fish of 5,860 triangles), best loops" "$(fmt "$(awk -v t="$step" 'BEGIN{print t/1000}')") µs" \
  "under 5 µs" "$pin $build/bench/bench_fish --benchmark_filter=GrindingStep"
row "Grinding step, portable loops / plain anchor" \
  "$(fmt "$(awk -v t="$portable" 'BEGIN{print t/1000}')") / $(fmt "$(awk -v t="$anchor" 'BEGIN{print t/1000}')") µs" \
  "" "same"
normals=$(bench bench_fish BM_Normals cpu_time)
scalar=$(bench bench_fish BM_ScalarNormals cpu_time)
row "Normals of the fish / the engine's general ones" \
  "$(fmt "$(awk -v t="$normals" 'BEGIN{print t/1000}')") / $(fmt "$(awk -v t="$scalar" 'BEGIN{print t/1000}')") µs" \
  "" "$pin $build/bench/bench_fish --benchmark_filter=Normals"
tweens=$(bench bench_tween BM_FloatTweens/10000 cpu_time)
row "10,000 float tweens, one frame" "$(fmt "$tweens" 1) µs" "" "$pin $build/bench/bench_tween"
physics=$(bench bench_physics BM_PhysicsStepShippedLevel cpu_time)
raw=$(bench bench_physics BM_PhysicsStepShippedLevel_RawBulletAnchor cpu_time)
row "Physics step of the shipped level / raw Bullet with the same pairs" \
  "$(fmt "$physics") / $(fmt "$raw") µs ($(ratio "$physics" "$raw")×)" "at most 1.2×" \
  "$pin $build/bench/bench_physics --benchmark_filter=ShippedLevel"
allocs=$(bench bench_physics BM_PhysicsStepShippedLevel allocs_per_step)
row "Heap allocations per physics step" "$(fmt "$allocs")" "0" "same"

# --- recorded runs -------------------------------------------------------------------------
# CPU seconds (user + system) of one run of the game: cpu ARGS...
cpu() {
  local d
  d="$(mktemp -d -p "$work")"
  /usr/bin/time -f "%U %S %M" -o "$work/time" $pin "$game" --quiet --content "$content" --data-dir "$d" "$@" \
    >/dev/null 2>&1
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$work/time"
}
# The Start-up line's figures, main() to the level's first frame and to the first frame: the
# medians of five starts from a fresh data directory (a start's wall time varies with the
# machine's load more than any other figure here).
startup() {
  local d i
  for i in 1 2 3 4 5; do
    d="$(mktemp -d -p "$work")"
    $pin "$game" --content "$content" --data-dir "$d" --frames 4 "$@" 2>&1 |
      sed -n 's/.*(frame [0-9]*) ended \([0-9.]*\) ms after main(), the first frame \([0-9.]*\) ms.*/\1 \2/p'
  done >"$work/starts"
  echo "$(cut -d' ' -f1 "$work/starts" | sort -n | sed -n 3p) $(cut -d' ' -f2 "$work/starts" | sort -n | sed -n 3p)"
}
read -r level first < <(startup --headless)
row "Headless start: the first frame / the level's first frame after main()" "$first / $level ms" "under 25 ms" \
  "$pin $game --headless --frames 4"
read -r _ rss < <(cpu --headless --frames 3)
row "Headless peak RSS, the first level" "$(awk -v k="$rss" 'BEGIN{printf "%.1f", k/1024}') MB" "under 30 MB" \
  "/usr/bin/time -f %M $game --headless --frames 3"
read -r idle _ < <(cpu --headless --frames 108000)
row "The idle hour (108,000 frames, nobody at the stick), headless" "$(fmt "$idle") s of CPU" "at most 0.37 s" \
  "$pin $game --headless --frames 108000"
read -r hour _ < <(cpu --headless --autoplay --frames 108000)
row "The autoplay hour (108,000 frames), headless" "$(fmt "$hour") s of CPU" "under 1.8 s" \
  "$pin $game --headless --autoplay --frames 108000"

if command -v valgrind >/dev/null; then
  # Heap allocations (malloc and new alike) per frame of steady autoplay: frames 3,001 to 13,000.
  heap() {
    local d
    d="$(mktemp -d -p "$work")"
    $pin valgrind --tool=memcheck --leak-check=no "$game" --headless --autoplay --quiet --content "$content" \
      --data-dir "$d" --frames "$1" 2>&1 | sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
  }
  a=$(heap 3000)
  b=$(heap 13000)
  row "Heap allocations per frame of steady autoplay (frames 3,001 to 13,000)" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (b - a) / 10000 }')" "0" \
    "valgrind's total heap usage of --headless --autoplay --frames 13000, less --frames 3000"
fi

if [ "$window" = 1 ] && command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY="$display"
  # CPU per frame over frames 31 to 130 (the start left out): windowed ARGS...
  windowed() {
    local a b
    read -r a _ < <(cpu --frames 30 "$@")
    read -r b _ < <(cpu --frames 130 "$@")
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (b - a) * 10 }'
  }
  renderer=$(DISPLAY="$display" "$game" --frames 1 --content "$content" --data-dir "$(mktemp -d -p "$work")" 2>&1 |
    sed -n 's/.*Renderer: //p' | head -1)
  row "Windowed frame of Level 1 in autoplay, 540×960 ($renderer)" "$(windowed --autoplay) ms of CPU" "at most 33 ms" \
    "CPU of $pin $game --autoplay --frames 130, less --frames 30, per frame"
  row "Windowed frame of the Stress scene (200 fish, 2,000 roe)" "$(windowed --scene Stress) ms of CPU" \
    "under 100 ms" "the same with --scene Stress"
  read -r level first < <(startup)
  row "Windowed start: the first frame / the level's first frame after main()" "$first / $level ms" "under 250 ms" \
    "$pin $game --frames 4"
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  unset DISPLAY
fi

if [ "$report" = 1 ] && [ -d /dev/shm ]; then
  # The balance report, one run at a time, its runs' directories on disk and on tmpfs.
  report() {
    local out
    out="$(mktemp -d -p "$work")"
    TMPDIR="$1" /usr/bin/time -f "%e" -o "$work/time" $pin "$game" report --jobs 1 --seeds 2 --minutes 10 \
      --content "$content" --out "$out" >/dev/null 2>&1
    cat "$work/time"
  }
  disk=$(report "$work")
  shm=$(report /dev/shm)
  row "Balance report, --jobs 1 --seeds 2 --minutes 10: runs on disk / on tmpfs" \
    "$(fmt "$disk" 1) / $(fmt "$shm" 1) s ($(ratio "$disk" "$shm")×)" "within 1.1×" \
    "TMPDIR=… $pin $game report --jobs 1 --seeds 2 --minutes 10"
fi

# --- the page ------------------------------------------------------------------------------
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
# The sections after the table are kept by hand (the browser's figures come from the
# browser tests, side-by-side comparisons from alternating runs): they are kept as they are.
browser=""
[ -f docs/performance.md ] && browser=$(sed -n '/^## /,$p' docs/performance.md)
cpu_model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
{
  echo "# Performance"
  echo
  echo "Current figures, written by \`scripts/perf-table.sh\`; earlier ones are in this file's git"
  echo "history. Each is a median of five (benchmarks and starts) or one run, pinned to one core."
  echo
  echo "- Date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD)"
  echo "- Build: ${type:-Release} (\`$build\`, $(c++ --version | head -1))"
  echo "- Machine: $cpu_model, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
  echo
  echo "| measure | figure | budget | command |"
  echo "|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
  echo
  echo "A software rasteriser draws without multisampling (ROE_ROLLER_MSAA overrides it): Level 1 at"
  echo "20 s of autoplay with 4× MSAA, [level1-msaa4.png](level1-msaa4.png), and without,"
  echo "[level1-no-msaa.png](level1-no-msaa.png)."
  if [ -n "$browser" ]; then
    echo
    printf '%s\n' "$browser"
  fi
} >docs/performance.md
echo "docs/performance.md written"
