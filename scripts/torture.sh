#!/usr/bin/env bash
# The kill test: the real program on one data directory, trial after trial, ended by SIGKILL
# at a random moment — while it plays, or while it saves on its way out after SIGTERM — and
# now and then a second program started on the same directory, which must be refused. After
# every trial each saved file must parse and hold the old or a new whole text. Then a kill
# at every rename, write and fsync of a shorter run in turn (scripts/kill-steps.py): each
# next start must read the files of one save.
#   scripts/torture.sh [TRIALS] [FRAMES]     (defaults 200 trials, 1500 frames for the steps)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-200}"
step_frames="${2:-1500}"
build="${RR_BUILD_DIR:-build}"
RR_BUILD_DIR="$build" scripts/build.sh > /dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "torture: $trials trials of $build/app/roe-roller on one data directory"
python3 - "$build/app/roe-roller" "$trials" "$work" <<'EOF'
import json, os, random, signal, subprocess, sys, time

program, trials, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
data = os.path.join(work, "data")
rng = random.Random(int(os.environ.get("RR_TORTURE_SEED", "14")))
counts = dict(trials=0, killed_playing=0, killed_saving=0, ended=0, files_checked=0, unchanged=0, changed=0,
              unreadable=0, second_refused=0, second_not_refused=0, bad_exit=0, strays_left=0)
problems = []

def saved_files():
    out = {}
    so = os.path.join(data, "SO_Data")
    names = [os.path.join(so, n) for n in sorted(os.listdir(so))] if os.path.isdir(so) else []
    names.append(os.path.join(data, "prefs.json"))
    for path in names:
        base = os.path.basename(path)
        if ".tmp" in base or ".corrupt-" in base or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            out[path] = f.read()
    return out

def check(before):
    after = saved_files()
    for path, text in after.items():
        counts["files_checked"] += 1
        try:
            whole = isinstance(json.loads(text), dict)
        except ValueError:
            whole = False
        if not whole:
            counts["unreadable"] += 1
            problems.append(f"trial {counts['trials']}: {path} holds {text[:80]!r}")
        counts["unchanged" if before.get(path) == text else "changed"] += 1
    for path in before:
        if path not in after:
            counts["unreadable"] += 1
            problems.append(f"trial {counts['trials']}: {path} disappeared")
    return after

def start(frames=None):
    args = [program, "--headless", "--autoplay", "--data-dir", data, "--seed", str(rng.randrange(1 << 30))]
    if frames:
        args += ["--frames", str(frames)]
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

def wait_loaded(proc, limit=60):
    # The level is in once the program says so; its saves follow at the end.
    deadline = time.monotonic() + limit
    seen = b""
    os.set_blocking(proc.stderr.fileno(), False)
    while time.monotonic() < deadline and b"OnLevelLoad(" not in seen:
        try:
            chunk = proc.stderr.read()
        except BlockingIOError:
            chunk = None
        if chunk:
            seen += chunk
        elif proc.poll() is not None:
            break
        else:
            time.sleep(0.005)
    return b"OnLevelLoad(" in seen

before = saved_files()
for trial in range(1, trials + 1):
    counts["trials"] = trial
    proc = start()
    if not wait_loaded(proc):
        proc.kill(); proc.wait()
        counts["bad_exit"] += 1
        problems.append(f"trial {trial}: the level never loaded")
        continue
    if trial % 10 == 0:
        second = subprocess.run([program, "--headless", "--frames", "5", "--data-dir", data],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
        msg = second.stderr.decode("utf-8", "replace")
        if second.returncode == 1 and f"is in use by another running program (pid {proc.pid})" in msg:
            counts["second_refused"] += 1
        else:
            counts["second_not_refused"] += 1
            problems.append(f"trial {trial}: a second program exited {second.returncode}: {msg[-200:]}")
    time.sleep(rng.uniform(0, 0.3))
    mode = rng.random()
    if mode < 0.4:
        proc.kill()
        counts["killed_playing"] += 1
    elif mode < 0.9:
        # SIGTERM starts the orderly exit and its saves; SIGKILL lands somewhere inside them.
        proc.send_signal(signal.SIGTERM)
        time.sleep(rng.uniform(0, 0.004))
        proc.kill()
        counts["killed_saving"] += 1
    else:
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=60)
        counts["ended"] += 1
        if proc.returncode != 0:
            counts["bad_exit"] += 1
            problems.append(f"trial {trial}: an orderly exit gave {proc.returncode}")
    proc.wait()
    proc.stderr.close()
    before = check(before)

# A last clean run clears what the killed writes left.
final = start(frames=5)
final.communicate(timeout=120)
if final.returncode != 0:
    counts["bad_exit"] += 1
    problems.append(f"the final clean run exited {final.returncode}")
check(before)
for root, _, names in os.walk(data):
    counts["strays_left"] += sum(1 for n in names if ".tmp" in n)

print("torture: " + ", ".join(f"{k.replace('_', ' ')} {v:,}" for k, v in counts.items()))
for p in problems[:20]:
    print("  " + p)
bad = counts["unreadable"] + counts["second_not_refused"] + counts["bad_exit"] + counts["strays_left"]
sys.exit(1 if bad else 0)
EOF
python3 scripts/kill-steps.py "$build/app/roe-roller" "$step_frames" "$work/steps" 4
