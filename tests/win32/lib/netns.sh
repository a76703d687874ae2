# shellcheck shell=bash
# Helpers for tests that run Wine programs inside network namespaces of
# their own. Sourced by those tests' scripts (which run with set -euo
# pipefail), in the root namespace and again inside the namespaces.

# shellcheck source=SCRIPTDIR/../../../scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/xvfb.sh"

# Exit 77 (skipped) where this machine cannot make network namespaces.
netns_require() {
  unshare -n true 2>/dev/null || exit 77
}

# netns_private_prefix ROOT DEST: a copy of the tests' Wine prefix at DEST.
# A prefix of its own starts its own wineserver and drivers inside the
# namespace, where they see the namespace's interfaces.
netns_private_prefix() {
  local prefix=${TALLYRA_WINEPREFIX:-$1/build/wineprefix}
  "$1/scripts/wine-run" cmd /c exit 0 >/dev/null 2>&1 || true
  cp -a "$prefix" "$2"
  rm -f "$2/.update-timestamp.lock"
}

# netns_end_work DIR: ends what the Wine prefix DIR/prefix runs (its Wine
# server takes every program and service of the prefix with it, in whichever
# namespace they run), the display scripts/wine-run may have started for
# it, and removes DIR. For an exit trap: it also runs when a check failed.
netns_end_work() {
  wine_stop "$1/prefix"
  xvfb_stop "$1/prefix.xvfb"
  rm -rf "$1"
}

# netns_wait_for PATTERN FILE: waits (30 s at most) until a line of FILE
# matches the extended regular expression PATTERN.
netns_wait_for() {
  for _ in $(seq 300); do
    grep -qE "$1" "$2" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"
  cat "$2"
  return 1
}

# netns_mac_of INTERFACE: its physical address, lower case with colons.
netns_mac_of() {
  ip -o link show "$1" | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p'
}

# netns_start_peer LOG COMMAND...: runs COMMAND in a new network namespace,
# in the background with its output in LOG, and sets NETNS_PEER to its
# process id once it is in that namespace (so an interface can be moved
# there).
netns_start_peer() {
  local log=$1
  shift
  unshare -n "$@" </dev/null >"$log" 2>&1 &
  NETNS_PEER=$!
  for _ in $(seq 100); do
    [ "$(readlink "/proc/$NETNS_PEER/ns/net")" != "$(readlink /proc/self/ns/net)" ] && return 0
    sleep 0.05
  done
  echo "the peer namespace did not come up"
  return 1
}

# netns_serve_peer RUN PEER SESSIONS_PY: a peer namespace running
# "SESSIONS_PY serve PEER" (its log RUN/peer.log), joined to ours by a veth
# pair: v0 here, without an address, and v1 there at PEER/24. Its process id
# joins CHILDREN. Large frames keep the headers' share of the counted bytes
# small; IPv6 is off so that nothing but the test's traffic is counted.
netns_serve_peer() {
  local run=$1 peer=$2 sessions=$3
  ip link set lo up
  netns_start_peer "$run/peer.log" python3 "$sessions" serve "$peer"
  CHILDREN+=("$NETNS_PEER")
  ip link add v0 type veth peer name v1 netns "$NETNS_PEER"
  sysctl -qw net.ipv6.conf.v0.disable_ipv6=1
  ip link set v0 mtu 65535 up
  nsenter -t "$NETNS_PEER" -n sh -ec "
    sysctl -qw net.ipv6.conf.v1.disable_ipv6=1
    ip link set v1 mtu 65535 up
    ip addr add $peer/24 dev v1"
  netns_wait_for '^serving' "$run/peer.log"
}

# netns_own_display RUN: a display of our own whose socket no other X
# server shares (sockets in the file system would otherwise be shared with
# the root namespace's displays of the same number); exports DISPLAY and
# adds the server to CHILDREN. Needs a mount namespace of its own.
netns_own_display() {
  mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$1/display" >/dev/null 2>&1 &
  CHILDREN+=($!)
  netns_wait_for '^[0-9]+' "$1/display"
  DISPLAY=:$(cat "$1/display")
  export DISPLAY
}
