#!/usr/bin/env bash
# Plays one small sweep (2 variants x Level 1 x 3 bots x 3 seeds) on the local pool and on a
# one-node Slurm cluster started here, and checks that both give the same sweep.json and the
# same run records byte for byte. The cluster is munge and Debian's slurm-wlm on 127.0.0.1:
# a munge key, munged run as the munge user, slurmctld and slurmd from a slurm.conf in a
# temporary folder with ports of their own (SLURM_CONF points at it), all stopped by their
# pids at the end. Needs root (the daemons), no systemd. About half a minute.
# The build directory is build/ (or $RR_BUILD_DIR); it must have been built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build="${RR_BUILD_DIR:-build}"
program="$(realpath "$build/app/roe-roller")"
if [ "$(id -u)" -ne 0 ]; then
  echo "slurm-test: the daemons of the test cluster need root" >&2
  exit 1
fi

tmp="$(mktemp -d /tmp/roe-roller-slurm-XXXXXX)"
chmod 755 "$tmp"  # munged refuses a key behind a folder it cannot reach
pids=()
stop_daemons() {
  # Jobs still on the test cluster end first: a step whose slurmd has gone lingers.
  if [ -n "${SLURM_CONF:-}" ]; then
    squeue --noheader --format=%i 2>/dev/null | xargs -r scancel 2>/dev/null || true
    for _ in $(seq 100); do [ -z "$(squeue --noheader 2>/dev/null)" ] && break; sleep 0.2; done
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap stop_daemons EXIT

# Two free TCP ports on 127.0.0.1, so that several of these clusters can run side by side.
read -r ctld_port slurmd_port < <(/usr/bin/python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')

# munge: a fresh key, a socket of its own.
# The key's folder is munge's alone; the socket's must be open to every user.
mkdir -p "$tmp/munge" "$tmp/munge-socket"
dd if=/dev/urandom of="$tmp/munge/munge.key" bs=1024 count=1 status=none
chown -R munge:munge "$tmp/munge" "$tmp/munge-socket"
chmod 700 "$tmp/munge"
chmod 755 "$tmp/munge-socket"
chmod 400 "$tmp/munge/munge.key"
socket="$tmp/munge-socket/munge.socket"
runuser -u munge -- /usr/sbin/munged --key-file="$tmp/munge/munge.key" --socket="$socket" \
  --pid-file="$tmp/munge/munged.pid" --log-file="$tmp/munge/munged.log" --seed-file="$tmp/munge/munged.seed"
for _ in $(seq 50); do [ -s "$tmp/munge/munged.pid" ] && break; sleep 0.1; done
pids+=("$(cat "$tmp/munge/munged.pid")")

mkdir -p "$tmp/state" "$tmp/spool" "$tmp/shared"
cpus="$(nproc)"
cat >"$tmp/slurm.conf" <<EOF
ClusterName=roeroller
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
MaxArraySize=1001
NodeName=sweepnode NodeAddr=127.0.0.1 NodeHostname=$(hostname -s) CPUs=$cpus State=UNKNOWN
PartitionName=sweep Nodes=sweepnode Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$tmp/slurm.conf"
/usr/sbin/slurmctld -D -i >"$tmp/slurmctld.out" 2>&1 &
pids+=("$!")
/usr/sbin/slurmd -D -N sweepnode >"$tmp/slurmd.out" 2>&1 &
pids+=("$!")
ready=""
for _ in $(seq 150); do
  if sinfo --noheader --format=%T 2>/dev/null | grep -q idle; then ready=1; break; fi
  sleep 0.2
done
if [ -z "$ready" ]; then
  echo "slurm-test: the test cluster did not come up; its logs:" >&2
  tail -n 20 "$tmp"/slurmctld.log "$tmp"/slurmd.log "$tmp"/munge/munged.log >&2 || true
  exit 1
fi

cat >"$tmp/sweep.json" <<'EOF'
{"levels": "1", "bots": "lazy,average,optimal", "seeds": 3, "minutes": 20,
 "parameters": [{"name": "Level 1 plot prices", "assets": "Level1Land*", "field": "currency.count", "scale": [0.9, 1.1]}]}
EOF
"$program" sweep "$tmp/sweep.json" --out "$tmp/local" --jobs 6
"$program" sweep "$tmp/sweep.json" --out "$tmp/slurm" --executor slurm --partition sweep --shared "$tmp/shared"
cmp "$tmp/local/sweep.json" "$tmp/slurm/sweep.json"
diff -r "$tmp/local/work/records" "$tmp/shared/records"
echo "slurm-test: the sweep on Slurm matches the local pool byte for byte"
