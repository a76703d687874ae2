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
