#!/usr/bin/env bash
# Tallyra.exe under Wine in a network namespace of its own, metering two
# sessions with known traffic. A veth pair joins it to a peer namespace that
# runs a name server and a traffic service (sessions.py serve); an address
# and a default route on our end make a session, removing them ends it. The
# peer's name server answers the lookup of the name-lookup modes while the
# route exists. Run once in LAN mode (0) and once in name-lookup mode (2);
# each run checks the rows in data\conn.dat, the month totals in Tallyra.ini
# and the status pop-up's amounts, and that the browser guard's class is
# registered exactly while online. In LAN mode a third session ends while the
# host's sqlite3 holds the database's write lock for longer than Recstash's
# busy time-out (held_session). A further run starts with the guard
# registered for every user from the program folder's Pagewarden.dll (as the
# setup program does it): a session and Tallyra's end leave that
# registration as it was, and the event log says nothing of the guard.
# Exit 77 when namespaces are not allowed.
#
# Usage: tallyra-netns-e2e.sh PROBE TALLYRA_EXE RECSTASH_DLL PAGEWARDEN_DLL
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
# shellcheck source=SCRIPTDIR/../../lib/netns.sh
source "$root/tests/win32/lib/netns.sh"

readonly ADDRESS=10.77.0.2 PEER=10.77.0.1
readonly GUARD_CLASS='HKLM\Software\Classes\CLSID\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}'
# Bytes sent and received in the two sessions.
readonly SESSION1=(2097152 3145728) SESSION2=(1048576 524288) SESSION3=(786432 1572864)
# A failed check does not stop the run: the later ones still show what they see.
FAILED=0
CHILDREN=()

# Runs inside the namespace: one Tallyra.exe in the given mode, two sessions
# (three in LAN mode).
run_mode() {
  local mode=$1
  local run=$WORK/mode$mode
  start_tallyra "$run" "$mode"

  session 1 "${SESSION1[@]}"
  session 2 "${SESSION2[@]}" popup
  local sessions=("${SESSION1[0]}:${SESSION1[1]}" "${SESSION2[0]}:${SESSION2[1]}")
  if [ "$mode" = 0 ]; then
    held_session "${SESSION3[@]}"
    sessions+=("${SESSION3[0]}:${SESSION3[1]}")
  fi
  probe end
  wait "$TALLYRA"

  python3 "$here/sessions.py" check "$run/program" "$ADDRESS" "${sessions[@]}" || FAILED=1
  [ "$FAILED" = 0 ] && echo "mode $mode: the rows, the month totals and the status pop-up as expected"
  return "$FAILED"
}

# Runs inside the namespace: the guard registered for every user before
# Tallyra.exe starts in LAN mode, one session, then its end.
run_all_users() {
  local run=$WORK/allusers
  start_tallyra "$run" 0 all-users
  ip addr add "$ADDRESS/24" dev v0
  ip route add default via "$PEER"
  probe wait 已连接
  check_for_all_users "online"
  ip route del default
  ip addr del "$ADDRESS/24" dev v0
  probe wait 已断开
  check_for_all_users "offline again"
  local log
  log=$(probe log)
  if ! grep -qF 网络已断开 <<<"$log" || grep -F 浏览器卫士 <<<"$log"; then
    echo "FAILED: the event log after the session speaks of the guard, or was not read:"
    echo "$log"
    FAILED=1
  fi
  probe end
  wait "$TALLYRA"
  check_for_all_users "after the exit"
  [ "$FAILED" = 0 ] && echo "the guard's registration for every user left as it was, nothing logged"
  return "$FAILED"
}

# check_for_all_users WHEN: the guard's class still carries the mark of its
# registration for every user from the run's Pagewarden.dll.
check_for_all_users() {
  local mark
  # reg fails when the value is gone.
  mark=$("$root/scripts/wine-run" reg query "$GUARD_CLASS" /v InstalledForAllUsers 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *InstalledForAllUsers *REG_SZ *//p') || true
  if [ "$mark" != "$GUARD_DLL" ]; then
    echo "FAILED: $1, the guard's registration for every user reads '$mark', not '$GUARD_DLL'"
    FAILED=1
  fi
}

# start_tallyra RUN MODE [all-users]: the program folder RUN/program with
# Tallyra.ini in MODE, the peer and a display of the run's own, the guard
# registered for every user when asked, then Tallyra.exe (its process id in
# TALLYRA) with its main window up.
start_tallyra() {
  local run=$1 mode=$2
  echo "Tallyra.ini Options/Mode=$mode"
  mkdir -p "$run/program"
  cp "$TALLYRA_EXE" "$run/program/Tallyra.exe"
  cp "$RECSTASH_DLL" "$run/program/Recstash.dll"
  cp "$PAGEWARDEN_DLL" "$run/program/Pagewarden.dll"
  printf '[Options]\r\nMode=%s\r\nAutoSyncTime=0\r\n' "$mode" >"$run/program/Tallyra.ini"

  # Name lookups go to the peer: they succeed exactly while it is reachable.
  printf 'nameserver %s\noptions timeout:1 attempts:1\n' "$PEER" >"$run/resolv.conf"
  mount --bind "$run/resolv.conf" /etc/resolv.conf

  trap end_mode EXIT
  trap 'exit 1' INT TERM
  netns_serve_peer "$run" "$PEER" "$here/sessions.py"
  netns_own_display "$run"
  export WINEPREFIX=$WORK/prefix TALLYRA_WINEPREFIX=$WORK/prefix

  if [ "${3:-}" = all-users ]; then
    GUARD_DLL=$(WINEDEBUG=-all winepath -w "$run/program/Pagewarden.dll")
    "$root/scripts/wine-run" regsvr32 /s /n /i:machine "$GUARD_DLL"
    check_for_all_users "before the start"
  fi
  "$root/scripts/wine-run" "$run/program/Tallyra.exe" >"$run/tallyra.log" 2>&1 &
  TALLYRA=$!
  probe window
}

# Ends what start_tallyra started: the peer, the display and the Wine server with
# every Wine process of the run.
end_mode() {
  if [ -n "${WINEPREFIX:-}" ]; then wine_stop "$WINEPREFIX"; fi
  if [ ${#CHILDREN[@]} -gt 0 ]; then kill "${CHILDREN[@]}" 2>/dev/null || true; fi
}

probe() {
  "$root/scripts/wine-run" "$PROBE" "$@"
}

# session NUMBER SEND RECEIVE [popup]
session() {
  ip addr add "$ADDRESS/24" dev v0
  ip route add default via "$PEER"
  probe wait 已连接
  probe guard 1 || FAILED=1
  python3 "$here/sessions.py" traffic "$PEER" "$2" "$3"
  # The detector samples the counters twice a second.
  sleep 2
  if [ "${4:-}" = popup ]; then
    python3 "$here/sessions.py" popup "$(probe popup)" "$2" "$3" || FAILED=1
  fi
  ip route del default
  ip addr del "$ADDRESS/24" dev v0
  probe wait 已断开
  probe guard 0 || FAILED=1
  echo "session $1 ended"
}

# held_session SEND RECEIVE: a session that ends while another program holds
# the records database's write lock (BEGIN EXCLUSIVE) for 12 s, longer than
# the store's 5 s busy time-out. Meanwhile the window answers; once the lock
# is gone the row is there once and the kept-records file is gone. The event
# log's last lines show whether the row had to wait. (In this namespace the
# host's lock has not been seen to hold up Wine's write; the kept row's
# pop-up and its later store are proven by TallyraKeptRecordTest.)
held_session() {
  local db=$run/program/data/conn.dat hold=$run/hold.log
  ip addr add "$ADDRESS/24" dev v0
  ip route add default via "$PEER"
  probe wait 已连接
  python3 "$here/sessions.py" traffic "$PEER" "$1" "$2"
  sleep 2
  { printf '.bail on\nBEGIN EXCLUSIVE;\n.print held\n'; sleep 12; printf 'COMMIT;\n'; } |
    sqlite3 "$db" >"$hold" 2>&1 &
  local holder=$!
  CHILDREN+=("$holder")
  for _ in $(seq 100); do grep -q held "$hold" && break; sleep 0.1; done
  grep -q held "$hold" || { echo "sqlite3 did not take the lock: $(cat "$hold")"; FAILED=1; }
  ip route del default
  ip addr del "$ADDRESS/24" dev v0
  probe wait 已断开
  probe answers 4 || FAILED=1
  wait "$holder" || { echo "sqlite3 ended with a failure: $(cat "$hold")"; FAILED=1; }
  echo "sqlite3 said: $(tr '\n' ' ' <"$hold")"
  local count=0
  for _ in $(seq 120); do
    count=$(sqlite3 "$db" "SELECT count(*) FROM conn")
    [ "$count" -ge 3 ] && break
    sleep 0.5
  done
  echo "rows after the lock was released: $count"
  probe log | tail -n 4
  [ "$count" = 3 ] || FAILED=1
  if [ -e "$run/program/data/conn.pending" ]; then
    echo "data\conn.pending is still there"
    FAILED=1
  fi
  echo "held session ended"
}

if [ "${1:-}" = --inside ]; then
  run_mode "$2"
  exit
fi
if [ "${1:-}" = --inside-all-users ]; then
  run_all_users
  exit
fi

netns_require
[ $# = 4 ] || { echo "usage: $0 PROBE TALLYRA_EXE RECSTASH_DLL PAGEWARDEN_DLL"; exit 2; }
WORK=$(mktemp -d /tmp/tallyra-netns-e2e.XXXXXX)
trap 'netns_end_work "$WORK"' EXIT
netns_private_prefix "$root" "$WORK/prefix"
export WORK PROBE=$1 TALLYRA_EXE=$2 RECSTASH_DLL=$3 PAGEWARDEN_DLL=$4
for mode in 0 2; do
  unshare -n -m "$0" --inside "$mode" || FAILED=1
done
unshare -n -m "$0" --inside-all-users || FAILED=1
exit "$FAILED"
