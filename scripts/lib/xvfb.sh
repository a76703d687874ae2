# shellcheck shell=bash
# A virtual display (Xvfb) owned by one Wine prefix, and servers started
# without our descriptors. Sourced by scripts/wine-run, scripts/test and the
# namespace tests.
#
# The display's state lives in a folder beside its owner (for a prefix P:
# P.xvfb/ with "display", "pid" and "lock"), so every checkout and every
# prefix has a display of its own, on a number the X server found free.

# Servers that outlive the caller get no descriptor of ours: an inherited
# lock would block every later run, and an inherited pipe would keep the
# caller (CTest) waiting until the server exits. Replaces the calling
# process: call it in a subshell or as a background job (then $! is the
# server itself).
without_our_fds() {
  local fd
  for fd in "/proc/$BASHPID/fd/"*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
  done
  exec "$@" </dev/null >/dev/null 2>&1
}

# xvfb_running STATE: whether the display recorded in STATE answers.
xvfb_running() {
  local pid display
  pid=$(cat "$1/pid" 2>/dev/null) && display=$(cat "$1/display" 2>/dev/null) || return 1
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] &&
    xdpyinfo -display ":$display" >/dev/null 2>&1
}

# xvfb_display STATE: prints the display (":N") recorded in STATE, first
# starting an Xvfb on a free number when none answers there. Returns
# non-zero when no server came up.
xvfb_display() {
  local state=$1
  mkdir -p "$state"
  (
    flock 9
    if ! xvfb_running "$state"; then
      rm -f "$state/display" "$state/pid" "$state/display.new"
      # -displayfd: the server takes the first free number and writes it
      # once it accepts clients.
      # shellcheck disable=SC2016 # expanded by that shell
      without_our_fds setsid sh -c 'echo $$ >"$1/pid"
        exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display.new"' sh "$state" &
      for _ in $(seq 100); do
        grep -q '^[0-9]' "$state/display.new" 2>/dev/null && break
        sleep 0.1
      done
      tr -d '\n' <"$state/display.new" >"$state/display" 2>/dev/null
      rm -f "$state/display.new"
      xvfb_running "$state" || { echo "Xvfb did not start" >&2; exit 1; }
    fi
    echo ":$(cat "$state/display")"
  ) 9>"$state/lock"
}

# xvfb_stop STATE: ends the display recorded in STATE, if it still runs.
xvfb_stop() {
  local state=$1 pid
  [ -d "$state" ] || return 0
  (
    flock 9
    pid=$(cat "$state/pid" 2>/dev/null) || exit 0
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null
      for _ in $(seq 50); do
        [[ "$(ps -o stat= -p "$pid")" == [^Z]* ]] || break
        sleep 0.1
      done
    fi
    rm -f "$state/display" "$state/pid"
  ) 9>"$state/lock"
}

# wine_stop PREFIX: ends the prefix's Wine server and with it every Wine
# process of that prefix, and waits until they have gone.
wine_stop() {
  [ -d "$1" ] || return 0
  WINEPREFIX=$1 wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$1 timeout 30 wineserver -w >/dev/null 2>&1 || true
}
