#!/usr/bin/env bash
# Fuzzes every loader of outside input with libFuzzer (clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer): saved files, local data files, scenes, templates, data assets
# read as files, preferences, settings, sounds, the bots file, the report's baseline, replay
# files and the command line, SECONDS each (default 30). Seeds: fuzz/corpus/<target>
# and the shipped content files; dictionaries: fuzz/dict/<target>.dict. Fails on any crash,
# leak, sanitizer report or broken invariant; the input that found it is left in
# build-fuzz/findings/<target>/ — add it to fuzz/corpus/<target>/ as a regression case.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(saved_file local_data scene template content_asset prefs settings wav bots baseline
                                     replay command_line)
build="${RR_FUZZ_BUILD_DIR:-build-fuzz}"

scripts/setup.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DRR_FUZZ=ON -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j8 --target "${targets[@]/#/fuzz_}" > /dev/null

# Seeds from the shipped files: a saved-file input is one byte naming the asset kind, then
# the file (0 RollBrain, 1 ContainerBrain, 2 CurrencyData, 3 LandBrain).
seed() {
  local target="$1" dir="$2"
  mkdir -p "$dir"
  cp fuzz/corpus/"$target"/* "$dir"/ 2>/dev/null || true
  case "$target" in
    saved_file)
      local kind=0 type f
      for type in RollBrain ContainerBrain CurrencyData LandBrain; do
        for f in data/assets/"$type"/*.json; do
          [ -f "$f" ] && { printf "\\x0$kind"; cat "$f"; } > "$dir/shipped-$type-$(basename "$f" .json | tr ' ' _)"
        done
        kind=$((kind + 1))
      done ;;
    local_data) for f in data/assets/*/*.json; do cp "$f" "$dir/shipped-$(basename "$f" | tr ' ' _)"; done ;;
    scene) for f in data/scenes/*.json; do cp "$f" "$dir/shipped-$(basename "$f" | tr ' ' _)"; done ;;
    template) for f in data/templates/*.json; do cp "$f" "$dir/shipped-$(basename "$f" | tr ' ' _)"; done ;;
    content_asset)
      local kind=0 type f
      for type in FishMesh Material FishBrain RollBrain ContainerBrain LandBrain CurrencyData RoeData; do
        for f in data/assets/"$type"/*.json; do
          [ -f "$f" ] && { printf "\\x0$kind"; cat "$f"; } > "$dir/shipped-$type-$(basename "$f" .json | tr ' ' _)"
        done
        kind=$((kind + 1))
      done ;;
    prefs) printf '{"Player_Level":2,"Land_Level_Level1Land1":1}' > "$dir/shipped-prefs" ;;
    settings) printf '{"FLURRY_API_KEY":"abc"}' > "$dir/shipped-settings" ;;
    wav) for f in data/sounds/*.wav; do head -c 4096 "$f" > "$dir/shipped-$(basename "$f")"; done ;;
    bots) cp data/bots.json "$dir/shipped-bots.json" ;;
    replay) for f in tests/app/golden/replays/*.rrr; do cp "$f" "$dir/golden-$(basename "$f")"; done ;;
    command_line) printf -- '--headless\0--frames\0005\0--data-dir\0d\0--screenshot\0s.png' > "$dir/shipped-args" ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=0
report=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  rm -rf "$findings"
  mkdir -p "$findings"
  seed "$target" "$corpus"
  log="$build/fuzz-$target.log"
  set +e
  dict=()
  [ -f "fuzz/dict/$target.dict" ] && dict=(-dict="fuzz/dict/$target.dict")
  "$build/fuzz/fuzz_$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" \
    -max_len=262144 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" \
    > "$log" 2>&1
  code=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  size=$(find "$corpus" -type f | wc -l)
  if [ "$code" -ne 0 ] || grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|invariant broken" "$log"; then
    failed=1
    report+=("$(printf '%-11s FAILED after %s runs: see %s and %s' "$target" "$runs" "$log" "$findings")")
    grep -m 5 -E "ERROR:|runtime error:|invariant broken|SUMMARY" "$log" >&2 || true
  else
    report+=("$(printf '%-11s %'"'"'12d runs in %s s (%'"'"'d per second), corpus %'"'"'d inputs, 0 findings' \
      "$target" "$runs" "$seconds" "$((runs / seconds))" "$size")")
  fi
done
echo "fuzz: ${#targets[@]} targets, $seconds s each"
printf '  %s\n' "${report[@]}"
exit "$failed"
