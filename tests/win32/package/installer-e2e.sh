#!/usr/bin/env bash
# The setup program under Wine, in a Wine prefix of this test's own: a
# silent install, its files, the Start-menu shortcuts and the
# installed-programs entry under HKCU; Tallyra.exe started from its shortcut
# writes Tallyra.ini beside itself; the silent uninstaller stops it, removes
# the program, the shortcuts and the entry, and keeps the records and
# settings. Installed again with autostart and /GUARDALLUSERS, the browser
# guard's class is registered among the machine's classes from the installed
# Pagewarden.dll (the prefix's user is an administrator, so the elevation
# that the setup program asks for is granted without a word), Tallyra starts
# at the next logon (a plain wineboot runs the Run values), and the
# uninstaller with /REMOVEDATA stops it and removes the guard's registration
# for every user and the records and settings too.
#
# Usage: installer-e2e.sh BIN_FOLDER (where Tallyra.exe, the others and
# ShowMainWindow.exe are)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
# shellcheck source=SCRIPTDIR/../lib/netns.sh
source "$root/tests/win32/lib/netns.sh"
bin=$1

WORK=$(mktemp -d)
trap 'netns_end_work "$WORK"' EXIT
FAILED=0
check() {  # check DESCRIPTION COMMAND...: says what failed and goes on
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; FAILED=1; fi
}
wait_until() {  # wait_until SECONDS COMMAND...
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

"$root/scripts/package" --no-build --bin "$bin" --output "$WORK/dist" >"$WORK/packed"
setup=$(sed -n 1p "$WORK/packed")
portable=$(sed -n 2p "$WORK/packed")
version=$(basename "$setup" | sed 's/^Tallyra-\(.*\)-setup\.exe$/\1/')
check "the zip holds the program folder" \
  bash -c "unzip -Z1 '$portable' | grep -qx 'Tallyra/Tallyra.exe' && unzip -Z1 '$portable' | grep -qx 'Tallyra/url.txt'"

netns_private_prefix "$root" "$WORK/prefix"
export TALLYRA_WINEPREFIX=$WORK/prefix
# No menu entries or file associations of the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
wine_run() { "$root/scripts/wine-run" "$@"; }
wine_run cmd /c exit 0
DISPLAY=${DISPLAY:-:$(cat "$WORK/prefix.xvfb/display")}
export DISPLAY
wine_plain() {
  WINEPREFIX=$TALLYRA_WINEPREFIX WINEARCH=win64 LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
    WINEDEBUG=-all wine "$@"
}
registry() {  # registry KEY VALUE: the value's data, empty when missing
  wine_plain reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
readonly UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyra'
readonly RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
readonly GUARD_CLASS='HKLM\Software\Classes\CLSID\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}'
readonly GUARD_HELPER='HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Browser Helper Objects\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}'
guard_server_is() { wine_plain reg query "$GUARD_CLASS\\InprocServer32" /ve | tr -d '\r' | grep -qF "$1"; }
no_guard_class() { ! wine_plain reg query "$GUARD_CLASS" >/dev/null 2>&1; }
# The prefix is a copy of the shared one, where the options test holds the
# real autostart value for a moment while it runs: this one starts without.
wine_plain reg delete "$RUN" /v TallyraXP-Horalis /f >/dev/null 2>&1 || true

user_folder=$(ls -d "$WORK"/prefix/drive_c/users/*/ | grep -v '/Public/$' | head -1)
program=${user_folder}AppData/Local/Programs/Tallyra
menu="${user_folder}AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tallyra"
gone() { [ ! -e "$1" ]; }
window_up() { wine_plain "$bin/ShowMainWindow.exe" >/dev/null; }
installed_tallyra_ended() { ! pgrep -f 'Programs.Tallyra.Tallyra\.exe' >/dev/null; }

echo "== silent install"
wine_run "$setup" /S
for file in Tallyra.exe Recstash.dll Ledgerly.exe Pagewarden.dll timeserv.txt url.txt \
  skins/default.ini uninstall.exe; do
  check "installed $file" test -f "$program/$file"
done
check "shortcut to Tallyra" test -f "$menu/Tallyra.lnk"
check "shortcut to the records viewer" test -f "$menu/Tallyra 上网记录.lnk"
check "installed-programs entry carries the version" \
  test "$(registry "$UNINSTALL" DisplayVersion)" = "$version"
check "its uninstaller is the installed one" \
  bash -c "[[ '$(registry "$UNINSTALL" UninstallString)' == *'\\AppData\\Local\\Programs\\Tallyra\\uninstall.exe\"' ]]"
check "no autostart unless chosen" test -z "$(registry "$RUN" TallyraXP-Horalis)"
check "no guard for every user unless chosen" \
  test -z "$(registry "$GUARD_CLASS" InstalledForAllUsers)"

echo "== Tallyra from its shortcut"
wine_run start "C:\\users\\$(basename "$user_folder")\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Tallyra\\Tallyra.lnk"
check "Tallyra.exe writes Tallyra.ini in the install folder" wait_until 60 test -f "$program/Tallyra.ini"
check "its main window is up" window_up
mkdir -p "$program/data"
echo "records" >"$program/data/conn.dat"

echo "== silent uninstall while Tallyra runs"
wine_run "$program/uninstall.exe" /S
# The uninstaller goes on from a copy of itself, so the run returns early.
check "the program is removed" wait_until 60 gone "$program/uninstall.exe"
for file in Tallyra.exe Recstash.dll Ledgerly.exe Pagewarden.dll skins; do
  check "removed $file" gone "$program/$file"
done
check "Tallyra.exe was stopped" installed_tallyra_ended
check "shortcuts removed" gone "$menu"
check "installed-programs entry removed" test -z "$(registry "$UNINSTALL" DisplayName)"
check "records kept" test -f "$program/data/conn.dat"
check "settings kept" test -f "$program/Tallyra.ini"

echo "== install again with autostart and the guard for every user, uninstall with /REMOVEDATA"
wine_plain "$setup" /S /AUTOSTART /GUARDALLUSERS
check "reinstalled over the kept records" test -f "$program/data/conn.dat"
guard_dll="C:\\users\\$(basename "$user_folder")\\AppData\\Local\\Programs\\Tallyra\\Pagewarden.dll"
check "the guard is registered for every user from the installed Pagewarden.dll" \
  test "$(registry "$GUARD_CLASS" InstalledForAllUsers)" = "$guard_dll"
check "its class's server is that file" guard_server_is "$guard_dll"
check "the browser's helper-object entry" wine_plain reg query "$GUARD_HELPER"
check "autostart value" \
  bash -c "[[ '$(registry "$RUN" TallyraXP-Horalis)' == *'\\Programs\\Tallyra\\Tallyra.exe\"' ]]"
# A logon: wineboot without options starts what the Run values name.
wine_plain wineboot
check "Tallyra starts at logon" window_up
wine_plain "$program/uninstall.exe" /S /REMOVEDATA
check "the whole folder is removed" wait_until 60 gone "$program"
check "the autostarted Tallyra.exe was stopped" installed_tallyra_ended
check "autostart value removed" test -z "$(registry "$RUN" TallyraXP-Horalis)"
check "the guard's registration for every user removed" no_guard_class

exit "$FAILED"
