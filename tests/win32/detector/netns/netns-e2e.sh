#!/usr/bin/env bash
# The detector under Wine in a network namespace of its own: a veth pair
# gets an address and a default route (connect), carries datagrams (traffic)
# and loses both again (disconnect). Exit 77 when namespaces are not allowed.
set -euo pipefail
probe=$1
root=$(cd "$(dirname "$0")/../../../.." && pwd)
export NETNS_LIB=$root/tests/win32/lib/netns.sh
# shellcheck source=SCRIPTDIR/../../lib/netns.sh
source "$NETNS_LIB"
netns_require

work=$(mktemp -d /tmp/tallyra-netns.XXXXXX)
trap 'netns_end_work "$work"' EXIT
netns_private_prefix "$root" "$work/prefix"

export PROBE=$probe WORK=$work
unshare -n bash -euo pipefail -c '
  source "$NETNS_LIB"
  wait_for() { netns_wait_for "$1" "$WORK/out"; }
  mac_of() { netns_mac_of "$1"; }
  ip link set lo up
  ip link add v0 type veth peer name v1
  ip link set v0 up && ip link set v1 up
  mac=$(mac_of v0)
  expected=$(echo "$mac" | tr a-f A-F | tr : -)

  WINEPREFIX=$WORK/prefix TALLYRA_WINEPREFIX=$WORK/prefix \
    "'"$root"'/scripts/wine-run" "$PROBE" "Z:${WORK//\//\\}\\stop" >"$WORK/out" 2>/dev/null &
  wait_for "^ready"
  sleep 1
  ip addr add 10.77.0.2/24 dev v0
  ip route add default via 10.77.0.1
  wait_for "^connect "
  grep -q "^connect 10.77.0.2|.\+|$expected\$" "$WORK/out" || { cat "$WORK/out"; exit 1; }

  ip neigh add 10.77.0.1 lladdr "$(mac_of v1)" dev v0 nud permanent
  exec 3<>/dev/udp/10.77.0.1/9
  for _ in $(seq 100); do printf "%1000s" x >&3; done
  exec 3>&-
  wait_for "^stats [0-9]+ [0-9]{6,}"
  out=$(grep "^stats" "$WORK/out" | tail -1 | cut -d" " -f3)
  [ "$out" -ge 100000 ] || { echo "sent octets $out"; exit 1; }

  ip route del default
  ip addr del 10.77.0.2/24 dev v0
  wait_for "^disconnect 0.0.0.0"
  touch "$WORK/stop"
  wait
  cat "$WORK/out"
'
