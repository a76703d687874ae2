#!/usr/bin/env bash
# Tallyra.exe online and idle, hidden in the notification area as it starts:
# its own processor time over a period, from the kernel's account of its
# Wine process. It runs in a network namespace of its own, where a veth pair
# with an address and a default route makes the LAN rule report online and
# nothing else runs; no traffic flows (IPv6 is off on both ends). The
# settings are the defaults but for AutoSyncTime=0: the bench never sets this
# machine's clock.
# Where network namespaces cannot be made, says so in place of the figure.
# BENCH_IDLE_SECONDS sets another period (to look at the process meanwhile).
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=SCRIPTDIR/../../../tests/win32/lib/netns.sh
source "$BENCH_ROOT/tests/win32/lib/netns.sh"

readonly ADDRESS=10.77.0.2 PEER=10.77.0.1

# cpu_time PID...: the processor time of their threads together, in
# microseconds. A PID may name a thread as PID/task/TID. The scheduler's own
# account is exact; the user and system times, sampled at each timer tick,
# serve where it is not kept (and SAMPLED_TIMES=1 asks for them).
cpu_time() {
  local pid total=0 spent
  for pid in "$@"; do
    if [ -r "/proc/$pid/sched" ] && [ -z "${SAMPLED_TIMES:-}" ]; then
      local tasks=("/proc/$pid")
      [ -d "/proc/$pid/task" ] && tasks=("/proc/$pid"/task/*)
      spent=$(cat "${tasks[@]/%//sched}" 2>/dev/null |
        awk '$1 == "se.sum_exec_runtime" { ms += $3 } END { printf "%d", ms * 1000 }')
    else
      spent=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null |
        awk -v hz="$(getconf CLK_TCK)" '{ printf "%d", ($12 + $13) * 1000000 / hz }') || continue
    fi
    total=$((total + ${spent:-0}))
  done
  echo "$total"
}

# program_process PATH: the Unix process of the Windows program started as
# PATH (another run's may be running beside it).
program_process() {
  local process
  for process in /proc/[0-9]*; do
    if tr '\0' '\n' <"$process/cmdline" 2>/dev/null | grep -qxF "$1"; then
      basename "$process"
      return 0
    fi
  done
  return 1
}

# tallyra_process FOLDER: the Tallyra.exe started from FOLDER.
tallyra_process() { program_process "$1/Tallyra.exe"; }

# Every process of this network namespace: Wine's server and services, the
# display, the peer's end.
namespace_processes() {
  local ours process
  ours=$(readlink /proc/self/ns/net)
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/ns/net" 2>/dev/null)" = "$ours" ] && basename "$process"
  done
  return 0
}

# share MICROSECONDS SECONDS: percent of one processor.
share() { awk -v t="$1" -v s="$2" 'BEGIN { printf "%.3f", t / s / 10000 }'; }

# Ends what inside() started: the Wine server with every Wine process of
# the run, the peer and the display.
end_inside() {
  wine_stop "$WORK/prefix"
  if [ ${#CHILDREN[@]} -gt 0 ]; then kill "${CHILDREN[@]}" 2>/dev/null || true; fi
}

inside() {
  local work=$1 seconds=$2 tallyra before after all_before all_after
  WORK=$work CHILDREN=()
  trap end_inside EXIT
  ip link set lo up
  netns_start_peer "$work/peer.log" sleep 86400
  CHILDREN+=("$NETNS_PEER")
  # IPv6's own chatter (solicitations, reports) would move bytes now and then.
  local ipv6_off=(sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1)
  "${ipv6_off[@]}"
  nsenter -t "$NETNS_PEER" -n "${ipv6_off[@]}"
  ip link add v0 type veth peer name v1 netns "$NETNS_PEER"
  nsenter -t "$NETNS_PEER" -n ip link set v1 up
  ip link set v0 up
  ip addr add "$ADDRESS/24" dev v0
  ip route add default via "$PEER"
  netns_own_display "$work"
  export WINEPREFIX=$work/prefix TALLYRA_WINEPREFIX=$work/prefix

  wine_run "$work/program/Tallyra.exe" >"$work/tallyra.log" 2>&1 &
  wine_run "$BENCH_BUILD/tests/win32/ui/netns/tallyra_window_probe.exe" wait 已连接 >&2
  sleep 5  # what the start and the connection set off is over
  tallyra=$(tallyra_process "$work/program") || { echo "no Tallyra.exe process found" >&2; return 1; }
  ps -o pid=,comm=,args= -p "$tallyra" >&2
  # Beside it, over the same period: the sampling thread's reads alone.
  local floor floor_before floor_after
  wine_run "$work/program/sampling_floor_probe.exe" >"$work/floor.log" 2>&1 &
  for _ in $(seq 100); do
    floor=$(program_process "$work/program/sampling_floor_probe.exe") && break
    sleep 0.1
  done
  [ -n "${floor:-}" ] || { echo "no sampling_floor_probe.exe process found" >&2; return 1; }
  sleep 2
  mapfile -t all < <(namespace_processes)
  # Wine runs a program's first thread, its window thread, as the process's
  # own first thread.
  local ui=$tallyra/task/$tallyra ui_before ui_after
  local sampled_before sampled_after
  before=$(cpu_time "$tallyra") all_before=$(cpu_time "${all[@]}") ui_before=$(cpu_time "$ui")
  floor_before=$(cpu_time "$floor")
  sampled_before=$(SAMPLED_TIMES=1 cpu_time "$tallyra")
  sleep "$seconds"
  after=$(cpu_time "$tallyra") all_after=$(cpu_time "${all[@]}") ui_after=$(cpu_time "$ui")
  floor_after=$(cpu_time "$floor")
  sampled_after=$(SAMPLED_TIMES=1 cpu_time "$tallyra")
  [ -d "/proc/$tallyra" ] || { echo "Tallyra.exe ended during the period" >&2; return 1; }
  [ -d "/proc/$floor" ] || { cat "$work/floor.log" >&2; echo "the probe ended" >&2; return 1; }

  local own
  own=$(share $((after - before)) "$seconds")
  figure "Tallyra.exe processor share online and idle, ${seconds} s" "$own %" "0.2 %" \
    "$(verdict "$own" 0.2)"
  figure "Tallyra.exe idle: its window thread" "$(share $((ui_after - ui_before)) "$seconds") %"
  figure "Tallyra.exe idle: its other threads (sampling and the system's)" \
    "$(share $((after - before - ui_after + ui_before)) "$seconds") %"
  figure "Tallyra.exe idle: the same from its tick-sampled user and system times" \
    "$(share $((sampled_after - sampled_before)) "$seconds") %"
  figure "Tallyra.exe idle: all processes of its namespace" \
    "$(share $((all_after - all_before)) "$seconds") %"
  figure "Tallyra.exe idle: its system calls a second, all threads" "$(system_calls "$tallyra")"
  figure "Reference: the sampling thread's reads alone, processor share" \
    "$(share $((floor_after - floor_before)) "$seconds") %"
  figure "Reference: the sampling thread's reads alone, system calls a second" \
    "$(system_calls "$floor")"
}

# system_calls PID: the system calls a second of all threads of PID, counted
# by strace over 10 s after the processor time was taken (the count does not
# depend on how fast the machine is, the share does).
system_calls() {
  command -v strace >/dev/null || { echo "not counted: no strace here"; return 0; }
  timeout -s INT 10 strace -f -c -p "$1" 2>&1 >/dev/null |
    awk '$NF == "total" { printf "%.0f", $4 / 10; found = 1 } END { if (!found) print "not counted" }'
}

if [ "${1:-}" = --inside ]; then
  inside "$2" "$3"
  exit
fi

seconds=60
[ "$BENCH_QUICK" = 1 ] && seconds=10
seconds=${BENCH_IDLE_SECONDS:-$seconds}
if ! unshare -n true 2>/dev/null; then
  figure "Tallyra.exe processor share online and idle, ${seconds} s" \
    "not measured: no network namespaces here" "0.2 %"
  exit 0
fi
work=$BENCH_WORK/idle
mkdir -p "$work/program"
cp "$BENCH_BIN/Tallyra.exe" "$BENCH_BIN/Recstash.dll" \
  "$BENCH_BUILD/tests/win32/bench/sampling_floor_probe.exe" "$work/program/"
printf '[Options]\r\nAutoSyncTime=0\r\n' >"$work/program/Tallyra.ini"
netns_private_prefix "$BENCH_ROOT" "$work/prefix"
trap 'netns_end_work "$work"' EXIT
unshare -n -m "$0" --inside "$work" "$seconds"
