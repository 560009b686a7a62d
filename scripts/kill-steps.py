#!/usr/bin/env python3
# The kill at every step of every save: one reference run under strace records each write,
# rename and unlink, from which the saved files (the assets in SO_Data and the preferences
# in prefs.json) are rebuilt as they stood after every save the program reported ("Progress
# saved"), after every completed save of the preferences, and at its end. Then, for each rename, write and
# fsync in turn, a run is killed right at it and the next start is checked: the files it
# leaves must be those of one save, the last one before the kill or the one being made,
# never some files from each.
#   scripts/kill-steps.py PROGRAM FRAMES WORKDIR [JOBS]
import concurrent.futures, os, re, shutil, subprocess, sys

program, frames, work = sys.argv[1], sys.argv[2], sys.argv[3]
jobs = int(sys.argv[4]) if len(sys.argv) > 4 else 4
SEED = "3"
SYSCALLS = ["rename", "renameat", "write", "fsync"]
LINE = re.compile(r'^(\d+) +(\w+)\((.*)\) += (-?\d+)')
STRING = re.compile(r'"((?:\\x[0-9a-f]{2})*)"')


def args(data):
    return [program, "--headless", "--autoplay", "--frames", frames, "--data-dir", data, "--seed", SEED]


def unhex(s):
    return bytes.fromhex(s.replace("\\x", ""))


def reference(work):
    """The saved files after every reported save, from a traced uninterrupted run."""
    data = os.path.join(work, "reference")
    trace = os.path.join(work, "trace.txt")
    subprocess.run(["strace", "-f", "-qq", "-xx", "-s", "100000000", "-o", trace,
                    "-e", "trace=openat,write,rename,renameat,unlink,unlinkat,close"] + args(data),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    paths = {}    # open descriptor -> path
    files = {}    # path -> bytes, as the disk holds them
    states = [{}]
    counts = {name: 0 for name in SYSCALLS}
    marks = []    # per reported save: how many of each kill syscall had run before it
    prefs = os.path.join(data, "prefs.json")
    journal = os.path.join(data, "save.journal")
    journal_had_prefs = False
    def path_at(dirfd, name):
        if name.startswith("/"):
            return name
        base = paths.get(dirfd, "")
        return base + "/" + name
    for line in open(trace, encoding="latin-1"):
        m = LINE.match(line)
        if not m:
            continue
        _, call, rest, result = m.groups()
        result = int(result)
        strings = [unhex(s).decode("latin-1") for s in STRING.findall(rest)]
        fds = re.findall(r'(?:^|, )(AT_FDCWD|\d+)', rest)
        if call == "openat" and result >= 0 and strings:
            dirfd = "cwd" if fds[0] == "AT_FDCWD" else fds[0]
            paths[str(result)] = path_at(dirfd, strings[0]) if dirfd != "cwd" else strings[0]
            if "O_TRUNC" in rest or "O_EXCL" in rest:
                files[paths[str(result)]] = b""
        elif call == "close":
            paths.pop(rest.strip(), None)
        elif call == "write":
            fd = rest.split(",")[0]
            counts["write"] += 1
            data_written = unhex(STRING.search(rest).group(1)) if STRING.search(rest) else b""
            if fd == "2" and b"Progress saved" in data_written:
                states.append(saved(files, data))
                marks.append(dict(counts))
            elif fd in paths and result > 0:
                files[paths[fd]] = files.get(paths[fd], b"") + data_written[:result]
        elif call in ("rename", "renameat") and result == 0:
            counts[call] += 1
            if call == "rename":
                old, new = strings[0], strings[1]
            else:
                parts = [p.strip() for p in rest.split(",")]
                old, new = path_at(parts[0], strings[0]), path_at(parts[2], strings[1])
            files[new] = files.pop(old, b"")
            if new == journal:
                journal_had_prefs = b"prefs.json" in files[new]
            # The preferences saved on their own (no journal open): a save of their own.
            if new == prefs and journal not in files:
                states.append(saved(files, data))
        elif call in ("unlink", "unlinkat") and result == 0:
            if call == "unlink":
                gone = strings[0]
            else:
                parts = [p.strip() for p in rest.split(",")]
                gone = path_at(parts[0], strings[0])
            files.pop(gone, None)
            # A journal removed ends a save of several files; one that held the
            # preferences is a save too, reported or not.
            if gone == journal and journal_had_prefs:
                states.append(saved(files, data))
    states.append(saved(files, data))
    return states


def saved(files, data):
    """The saved assets and the preferences, by their names inside the data directory."""
    out = {}
    for p, t in files.items():
        name = os.path.relpath(p, data)
        if (name == "prefs.json" or name.startswith("SO_Data/")) and ".tmp-" not in p and ".corrupt-" not in p:
            out[name] = t
    return out


def on_disk(data):
    out = {}
    so = os.path.join(data, "SO_Data")
    if os.path.isdir(so):
        for n in os.listdir(so):
            if ".tmp-" not in n and ".corrupt-" not in n:
                with open(os.path.join(so, n), "rb") as f:
                    out["SO_Data/" + n] = f.read()
    if os.path.isfile(os.path.join(data, "prefs.json")):
        with open(os.path.join(data, "prefs.json"), "rb") as f:
            out["prefs.json"] = f.read()
    return out


def count_steps(work):
    data = os.path.join(work, "count")
    log = os.path.join(work, "count.txt")
    subprocess.run(["strace", "-f", "-qq", "-c", "-o", log, "-e", "trace=" + ",".join(SYSCALLS)] + args(data),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    n = {}
    for line in open(log):
        parts = line.split()
        if len(parts) >= 5 and parts[-1] in SYSCALLS:
            n[parts[-1]] = int(parts[3])
    return n


def trial(call, when, states):
    data = os.path.join(work, f"{call}-{when}")
    subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={call}",
                    "-e", f"inject={call}:signal=SIGKILL:when={when}"] + args(data),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The next start: what it reads once it has completed an interrupted save. Its own
    # frame without play changes nothing, and its exit save writes what it read.
    start = subprocess.run([program, "--headless", "--frames", "1", "--data-dir", data, "--seed", SEED],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    found = on_disk(data)
    leftovers = [n for n in os.listdir(data) if ".tmp-" in n or n == "save.journal"]
    shutil.rmtree(data, ignore_errors=True)
    if start.returncode != 0:
        return f"{call} #{when}: the next start exited {start.returncode}: {start.stderr.decode()[-300:]}"
    if leftovers:
        return f"{call} #{when}: left {leftovers}"
    # A file the killed run had not written yet is written by the next start with its
    # authored values.
    for state in states:
        if found == state:
            return None
    best = max(states, key=lambda s: sum(found.get(n) == t for n, t in s.items()))
    mixed = sorted(n for n in set(best) | set(found) if found.get(n) != best.get(n))
    return f"{call} #{when}: the files are from no single save (closest differs in {mixed[:4]})"


def authored(work):
    """What a start on an empty directory writes: every asset with its authored values."""
    data = os.path.join(work, "authored")
    subprocess.run([program, "--headless", "--frames", "1", "--data-dir", data, "--seed", SEED],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return on_disk(data)


def main():
    shutil.rmtree(work, ignore_errors=True)  # every run starts from an empty data directory
    os.makedirs(work)
    base = authored(work)
    states = [dict(base, **state) for state in reference(work)]
    steps = count_steps(work)
    trials = [(call, n) for call in SYSCALLS for n in range(1, steps.get(call, 0) + 1)]
    print(f"kill steps: {len(states) - 2} saves reported; killing at each of "
          + ", ".join(f"{steps[c]} {c}" for c in SYSCALLS if steps.get(c)))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        problems = [p for p in pool.map(lambda t: trial(t[0], t[1], states), trials) if p]
    print(f"kill steps: {len(trials)} kills, {len(problems)} inconsistent starts")
    for p in problems[:20]:
        print("  " + p)
    sys.exit(1 if problems else 0)


main()
