#!/usr/bin/env bash
# The soak: the sanitizer build of the game, headless with the scripted player, for HOURS of
# game time (default 1; fractions allowed, e.g. 0.17 for ten minutes). Reports sanitizer
# findings, peak memory at each simulated hour and log lines per hour; fails on any finding
# or on an exit code other than 0.
#   scripts/soak.sh [HOURS]
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-1}"
build="${RR_SANITIZE_BUILD_DIR:-build-sanitize}"
RR_BUILD_DIR="$build" scripts/build.sh -DRR_SANITIZE=ON -DRR_WERROR=ON -DRR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  > /dev/null
frames=$(python3 -c "import sys; print(max(1, round(float(sys.argv[1]) * 3600 * 30)))" "$hours")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "soak: $hours simulated hours ($frames frames) of $build/app/roe-roller --headless --autoplay"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
python3 - "$build/app/roe-roller" "$frames" "$work" <<'EOF'
import re, subprocess, sys, time

program, frames, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
started = time.monotonic()
proc = subprocess.Popen([program, "--headless", "--autoplay", "--frames", str(frames), "--data-dir", work + "/data"],
                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
progress = re.compile(r"\((\d+) s of game time\)")
findings = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer")

def memory(pid):
    kb = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(("VmHWM:", "VmRSS:")):
                    kb[line.split(":")[0]] = int(line.split()[1])
    except OSError:
        pass
    return kb.get("VmHWM", 0)

hour = 0            # the simulated hour the latest progress line falls in
lines = {0: 0}      # log lines per simulated hour
peaks = {}          # peak resident memory (KB) as each hour was passed
reports = []
buffer = b""
for chunk in iter(lambda: proc.stderr.read1(65536), b""):
    buffer += chunk
    parts = re.split(rb"[\r\n]", buffer)
    buffer = parts.pop()
    for raw in parts:
        text = raw.decode("utf-8", "replace").strip()
        if not text:
            continue
        m = progress.search(text)
        if m:
            now = int(m.group(1)) // 3600
            while hour < now:
                hour += 1
                lines.setdefault(hour, 0)
            # The high-water mark only grows: its latest reading is the peak so far.
            peaks[hour] = memory(proc.pid) or peaks.get(hour, 0)
            continue
        if findings.search(text):
            reports.append(text)
        lines[hour] = lines.get(hour, 0) + 1
summary = proc.stdout.read().decode("utf-8", "replace")
code = proc.wait()
wall = time.monotonic() - started
print(summary.rstrip())
print(f"soak: {frames:,} frames in {wall:,.0f} s of wall time, exit code {code}")
print("  hour   peak memory   log lines")
for h in sorted(lines):
    peak = f"{peaks[h] / 1024:,.1f} MB" if peaks.get(h) else "(not sampled)"
    print(f"  {h + 1:>4}   {peak:>11}   {lines[h]:>9,}")
print(f"soak: {len(reports)} sanitizer reports")
for r in reports[:20]:
    print("  " + r)
sys.exit(0 if code == 0 and not reports else 1)
EOF
