; The Tallyra setup program: a per-user install (no administrator rights)
; into the user's local programs folder, since Tallyra writes Tallyra.ini
; and data\ beside itself. scripts/package builds it with
;   makensis -INPUTCHARSET UTF8 -DVERSION=2.1.1 -DBUILD=216 -DPROGRAM=<folder> -DOUTFILE=<exe>
; Command line of the setup program: /S silent, /AUTOSTART starts Tallyra
; with Windows, /GUARDALLUSERS registers the browser guard for every user of
; the machine (asks for administrator rights), /D=<folder> (last) the
; install folder. Exit code 3: installed, but the guard's registration for
; every user was not made (the rights were refused).
; Command line of the uninstaller: /S silent, /REMOVEDATA also removes the
; records and settings (a silent uninstall keeps them otherwise). A guard
; registered for every user from this folder is removed, which asks for
; administrator rights again.

; A 64-bit setup program for the 64-bit programs.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef VERSION
  !error "VERSION must be defined"
!endif
!ifndef BUILD
  !error "BUILD must be defined"
!endif
!ifndef PROGRAM
  !error "PROGRAM must be defined"
!endif
!ifndef OUTFILE
  !error "OUTFILE must be defined"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyra"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "TallyraXP-Horalis"
!define MAIN_WINDOW_CLASS "TiForm"
; The main window's command that runs its exit sequence and ends it.
!define STOP_COMMAND 110
!define START_MENU "$SMPROGRAMS\Tallyra"
!define VIEWER_SHORTCUT "Tallyra 上网记录.lnk"
; The browser guard's class among the machine's classes, and the value that
; Pagewarden.dll's DllInstall "machine" writes last there: its own path.
!define GUARD_CLASS_KEY "Software\Classes\CLSID\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}"
!define GUARD_FOR_ALL_USERS "InstalledForAllUsers"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

Name "Tallyra ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tallyra"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.${BUILD}"
VIFileVersion "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=0 "ProductName" "Tallyra"
VIAddVersionKey /LANG=0 "CompanyName" "Quorvex"
VIAddVersionKey /LANG=0 "FileDescription" "Tallyra 安装程序"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Quorvex"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tallyra.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Ends a running Tallyra through its own exit sequence, so that its
; settings and the session's record are saved. Its window may come later
; (a Tallyra just started) and goes before the process ends, so the
; program file is waited for until it can be written; after fifteen
; seconds the setup gives up.
!macro STOP_TALLYRA prefix
Function ${prefix}StopTallyra
  ${IfNot} ${FileExists} "$INSTDIR\Tallyra.exe"
    Return
  ${EndIf}
  StrCpy $1 0
  StrCpy $3 0
  ${Do}
    FindWindow $0 "${MAIN_WINDOW_CLASS}" ""
    ${If} $0 != 0
    ${AndIf} $3 == 0
      SendMessage $0 ${WM_COMMAND} ${STOP_COMMAND} 0 /TIMEOUT=5000
      StrCpy $3 1
    ${EndIf}
    ClearErrors
    FileOpen $2 "$INSTDIR\Tallyra.exe" a
    ${IfNot} ${Errors}
      FileClose $2
      Return
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 75
  MessageBox MB_ICONSTOP|MB_OK "Tallyra 仍在运行，请先退出 Tallyra 再试。" /SD IDOK
  SetErrorLevel 2
  Quit
FunctionEnd
!macroend
!insertmacro STOP_TALLYRA ""
!insertmacro STOP_TALLYRA "un."

Section "Tallyra" SectionProgram
  SectionIn RO
  Call StopTallyra
  SetOutPath "$INSTDIR"
  File "${PROGRAM}\Tallyra.exe"
  File "${PROGRAM}\Recstash.dll"
  File "${PROGRAM}\Ledgerly.exe"
  File "${PROGRAM}\Pagewarden.dll"
  File /r "${PROGRAM}\skins"
  ; The lists are the user's to edit: an update keeps them.
  SetOverwrite off
  File "${PROGRAM}\timeserv.txt"
  File "${PROGRAM}\url.txt"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${START_MENU}"
  CreateShortcut "${START_MENU}\Tallyra.lnk" "$INSTDIR\Tallyra.exe"
  CreateShortcut "${START_MENU}\${VIEWER_SHORTCUT}" "$INSTDIR\Ledgerly.exe"
  CreateShortcut "${START_MENU}\卸载 Tallyra.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tallyra"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quorvex"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tallyra.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "开机自动运行" SectionAutostart
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\Tallyra.exe"'
SectionEnd

; Internet Explorer reads its helper objects from the machine's keys only,
; which a standard account cannot write, so the guard works only once it is
; registered for every user; regsvr32 runs elevated for that alone and the
; rest of the install stays the user's own.
Section /o "浏览器卫士（所有用户）" SectionGuardForAllUsers
  ExecShellWait "runas" "$SYSDIR\regsvr32.exe" '/s /n /i:machine "$INSTDIR\Pagewarden.dll"' SW_HIDE
  ReadRegStr $0 HKLM "${GUARD_CLASS_KEY}" "${GUARD_FOR_ALL_USERS}"
  ${If} $0 != "$INSTDIR\Pagewarden.dll"
    MessageBox MB_ICONEXCLAMATION|MB_OK \
      "浏览器卫士未能为所有用户注册：需要管理员权限。$\r$\n可以稍后再次运行安装程序，选择“浏览器卫士（所有用户）”，并在询问时允许以管理员身份运行。" \
      /SD IDOK
    SetErrorLevel 3
  ${EndIf}
SectionEnd

LangString DESC_PROGRAM ${LANG_SIMPCHINESE} "Tallyra、上网记录查看器和开始菜单中的快捷方式。"
LangString DESC_AUTOSTART ${LANG_SIMPCHINESE} "Windows 启动时自动运行 Tallyra。"
LangString DESC_GUARD ${LANG_SIMPCHINESE} "为本机所有用户注册浏览器卫士（Internet Explorer 只从本机设置读取加载项），需要管理员权限。"
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DESC_PROGRAM)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionAutostart} $(DESC_AUTOSTART)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionGuardForAllUsers} $(DESC_GUARD)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionAutostart} ${SF_SELECTED}
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/GUARDALLUSERS" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionGuardForAllUsers} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.StopTallyra
  ; The guard's registration for every user, when it is this folder's.
  ReadRegStr $0 HKLM "${GUARD_CLASS_KEY}" "${GUARD_FOR_ALL_USERS}"
  ${If} $0 == "$INSTDIR\Pagewarden.dll"
    ExecShellWait "runas" "$SYSDIR\regsvr32.exe" '/s /u /n /i:machine "$INSTDIR\Pagewarden.dll"' SW_HIDE
    ReadRegStr $0 HKLM "${GUARD_CLASS_KEY}" "${GUARD_FOR_ALL_USERS}"
    ${If} $0 == "$INSTDIR\Pagewarden.dll"
      MessageBox MB_ICONEXCLAMATION|MB_OK \
        "浏览器卫士为所有用户的注册未能删除：需要管理员权限。" /SD IDOK
    ${EndIf}
  ${EndIf}
  ; The browser guard's COM registration, if Tallyra made one.
  ExecWait '"$SYSDIR\regsvr32.exe" /u /s "$INSTDIR\Pagewarden.dll"'
  Delete "$INSTDIR\Tallyra.exe"
  Delete "$INSTDIR\Recstash.dll"
  Delete "$INSTDIR\Ledgerly.exe"
  Delete "$INSTDIR\Pagewarden.dll"
  RMDir /r "$INSTDIR\skins"
  Delete "$INSTDIR\uninstall.exe"

  Delete "${START_MENU}\Tallyra.lnk"
  Delete "${START_MENU}\${VIEWER_SHORTCUT}"
  Delete "${START_MENU}\卸载 Tallyra.lnk"
  RMDir "${START_MENU}"
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${If} ${Errors}
    MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 \
      "是否同时删除上网记录和设置？$\r$\n（$INSTDIR 中的 data 文件夹、Tallyra.ini、timeserv.txt 和 url.txt）" \
      /SD IDNO IDYES remove
    Goto done
  ${EndIf}
  remove:
  RMDir /r "$INSTDIR\data"
  Delete "$INSTDIR\Tallyra.ini"
  Delete "$INSTDIR\timeserv.txt"
  Delete "$INSTDIR\url.txt"
  done:
  ; Only when nothing of the user's is left in it.
  RMDir "$INSTDIR"
SectionEnd
