#!/usr/bin/env bash
# Tallyra.exe under Wine in a network namespace of its own, online in LAN
# mode over a veth pair to a peer that serves traffic (sessions.py), at 96
# and at 192 DPI (the prefix's LogPixels). Each run arms through the page
# "任务计划" a task "接收速度 持续1分钟 大于 64KB" with the action
# "弹出MSN样式提示窗口", receives 512 KB a second for a while and checks the
# notification pop-up's text. The tray icon in Wine's notification area
# shows the online image at rest on the quiet line and turns while the data
# flows. With TALLYRA_SCREENSHOT_DIR set, the page
# "网络状态" with its speed graph and the pop-up are saved there as PNG
# files. Exit 77 when namespaces are not allowed.
#
# Usage: tallyra-netns-traffic-e2e.sh PROBE TALLYRA_EXE RECSTASH_DLL
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
# shellcheck source=SCRIPTDIR/../../lib/netns.sh
source "$root/tests/win32/lib/netns.sh"

readonly ADDRESS=10.78.0.2 PEER=10.78.0.1
# Bytes a second sent and received while the task waits: eight times the
# threshold, so that a loaded machine's slower second does not restart the
# minute.
readonly SEND_RATE=131072 RECEIVE_RATE=524288
readonly TASK_TEXT=网络接收速度持续1分钟大于64KB。
FAILED=0
CHILDREN=()

probe() {
  "$root/scripts/wine-run" "$PROBE" "$@"
}

# shot NAME FRAME: the display's part FRAME ("<w>x<h>+<x>+<y>") as NAME.png.
shot() {
  [ -n "${TALLYRA_SCREENSHOT_DIR:-}" ] || return 0
  mkdir -p "$TALLYRA_SCREENSHOT_DIR"
  import -display "$DISPLAY" -window root -crop "$2" +repage "$TALLYRA_SCREENSHOT_DIR/$1.png"
  echo "screenshot $TALLYRA_SCREENSHOT_DIR/$1.png"
}

# tray_pictures: five pictures of Wine's notification area 300 ms apart,
# each as the checksum of its pixels, then its colours (#RRGGBB) once.
tray_pictures() {
  local tray
  tray=$(xwininfo -display "$DISPLAY" -name "Wine System Tray" |
    sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  for _ in 1 2 3 4 5; do
    import -display "$DISPLAY" -window "$tray" rgb:- | md5sum | cut -d' ' -f1
    sleep 0.3
  done
  import -display "$DISPLAY" -window "$tray" png:- | convert png:- -unique-colors txt:- |
    grep -o '#[0-9A-F]\{6\}'
}

# check_tray DPI STATE: the tray icon shows online colours and, as STATE
# says, one picture throughout ("at rest") or more than one ("turning").
check_tray() {
  local pictures distinct
  pictures=$(tray_pictures)
  distinct=$(grep -v '^#' <<<"$pictures" | sort -u | wc -l)
  local online=no
  # The online dial's body; the idle one is grey.
  grep -qx '#2E9E3C' <<<"$pictures" && online=yes
  echo "$1 DPI: tray icon online colours: $online, distinct pictures of five: $distinct"
  if [ "$online" != yes ] || { [ "$2" = "at rest" ] && [ "$distinct" != 1 ]; } ||
    { [ "$2" = turning ] && [ "$distinct" -lt 2 ]; }; then
    echo "$1 DPI: the tray icon is not online and $2"
    FAILED=1
  fi
}

# One Tallyra.exe at DPI: the task armed, traffic, the pop-up.
run_at() {
  local dpi=$1
  local run=$WORK/dpi$dpi
  mkdir -p "$run/program"
  cp "$TALLYRA_EXE" "$run/program/Tallyra.exe"
  cp "$RECSTASH_DLL" "$run/program/Recstash.dll"
  printf '[Options]\r\nMode=0\r\nAutoSyncTime=0\r\n' >"$run/program/Tallyra.ini"
  # The prefix's server reads LogPixels when it starts.
  wine_stop "$WINEPREFIX"
  "$root/scripts/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1

  "$root/scripts/wine-run" "$run/program/Tallyra.exe" >"$run/tallyra.log" 2>&1 &
  local tallyra=$!
  probe window
  probe wait 已连接
  check_tray "$dpi" "at rest"
  probe arm-traffic 1 1 64
  python3 "$here/sessions.py" stream "$PEER" 170 "$SEND_RATE" "$RECEIVE_RATE" &
  local stream=$!
  sleep 10 # the graph's lines over ten seconds
  check_tray "$dpi" turning
  local frame
  frame=$(probe page 1 | tr -d '\r')
  shot "net-state-graph-$dpi" "$frame"

  local alert
  if alert=$(probe alert "$TASK_TEXT" | tr -d '\r'); then
    shot "notification-popup-$dpi" "$(head -n 1 <<<"$alert")"
    local text
    text=$(tail -n +2 <<<"$alert")
    if [[ "$text" == 任务计划提示*现在是：*"$TASK_TEXT" ]]; then
      echo "$dpi DPI: the notification pop-up says: ${text//$'\n'/ }"
    else
      echo "$dpi DPI: the notification pop-up says: $text"
      FAILED=1
    fi
  else
    echo "$dpi DPI: no notification pop-up"
    FAILED=1
  fi
  kill "$stream" 2>/dev/null || true
  wait "$stream" 2>/dev/null || true
  probe end
  wait "$tallyra"
}

# Ends what the run started: the peer, the display and the Wine server with
# every Wine process of the run.
end_run() {
  if [ -n "${WINEPREFIX:-}" ]; then wine_stop "$WINEPREFIX"; fi
  if [ ${#CHILDREN[@]} -gt 0 ]; then kill "${CHILDREN[@]}" 2>/dev/null || true; fi
}

if [ "${1:-}" = --inside ]; then
  trap end_run EXIT
  trap 'exit 1' INT TERM
  netns_serve_peer "$WORK" "$PEER" "$here/sessions.py"
  netns_own_display "$WORK"
  export WINEPREFIX=$WORK/prefix TALLYRA_WINEPREFIX=$WORK/prefix
  ip addr add "$ADDRESS/24" dev v0
  ip route add default via "$PEER"
  for dpi in 96 192; do run_at "$dpi"; done
  exit "$FAILED"
fi

netns_require
[ $# = 3 ] || { echo "usage: $0 PROBE TALLYRA_EXE RECSTASH_DLL"; exit 2; }
WORK=$(mktemp -d /tmp/tallyra-netns-traffic.XXXXXX)
trap 'netns_end_work "$WORK"' EXIT
netns_private_prefix "$root" "$WORK/prefix"
export WORK PROBE=$1 TALLYRA_EXE=$2 RECSTASH_DLL=$3
unshare -n -m "$0" --inside
