; What the installer and the uninstaller do beyond copying files and writing the uninstall entry:
; keep the program in a folder only administrators can change, end a running program before its
; files are replaced or removed, start it again after an upgrade, complete the Apps & features
; entry, and remove what the program itself added to the machine.
;
; Both run with administrator rights: every program they start is named by its full path, so that
; nothing beside the installer or in its current folder is started in its place.

!include "WinMessages.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define ZELVANE_WINDOW_CLASS "KX-DUNVALE"
!define ZELVANE_INSTANCE_MUTEX "ZUD mutex"
!define ZELVANE_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KX-DUNVALE"
!define ZELVANE_AUTOSTART_VALUE "Zelvane"
!define ZELVANE_LOGON_TASK "Zelvane"

Var ProgramWasRunning

; $R0 = 1 when PATH lies inside FOLDER (not FOLDER itself); uses $2.
!macro ZELVANE_INSIDE PATH FOLDER
  StrLen $2 "${FOLDER}\"
  StrCpy $2 ${PATH} $2
  ${If} $2 == "${FOLDER}\" ; without regard to case, as Windows compares paths
  ${AndIf} ${PATH} != "${FOLDER}\"
    StrCpy $R0 1
  ${EndIf}
!macroend

; $R0 = 1 when the folder on the stack (popped) lies inside the 32-bit or the 64-bit Program Files
; folder, which only administrators can change; 0 otherwise. The path is made full first, so that
; "..\" cannot lead out of it.
Function InProgramFiles
  Exch $0
  Push $1
  Push $2
  StrCpy $R0 0
  System::Call 'kernel32::GetFullPathNameW(w r0, i ${NSIS_MAX_STRLEN}, w .r1, p 0) i .r2'
  ${If} $2 <> 0
    !insertmacro ZELVANE_INSIDE $1 "$PROGRAMFILES32"
    !insertmacro ZELVANE_INSIDE $1 "$PROGRAMFILES64"
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The program runs with administrator rights and its logon task starts it so without a prompt:
; whoever can change its folder could put a program there that runs with those rights. Inside
; Program Files only administrators can; anywhere else that depends on every folder above it (a
; second drive lets any user rename the folders at its root), which no access list set on the
; installation folder alone can mend. So any other folder is refused.
Function RefuseFolderOthersCanChange
  Push $INSTDIR
  Call InProgramFiles
  ${If} $R0 = 1
    Return
  ${EndIf}
  RMDir "$INSTDIR" ; made a moment ago for the files, and still empty
  MessageBox MB_OK|MB_ICONSTOP "KX-DUNVALE runs with administrator rights and starts with Windows without asking, so it must be installed in a folder only administrators can change.$\r$\n$\r$\nPlease choose a folder inside $PROGRAMFILES." /SD IDOK
  DetailPrint "Refused: $INSTDIR is not inside a Program Files folder"
  SetErrorLevel 2
  Abort
FunctionEnd

; Asks the running program to end (WM_CLOSE to its main window) and waits until the process has
; ended: it holds the instance mutex until then, and its executable stays locked a moment after
; its window has gone. At most 20 s.
!macro ZELVANE_END_RUNNING_PROGRAM UN
Function ${UN}EndRunningProgram
  StrCpy $ProgramWasRunning 0
  FindWindow $0 "${ZELVANE_WINDOW_CLASS}" ""
  ${If} $0 <> 0
    StrCpy $ProgramWasRunning 1
    DetailPrint "Ending the running KX-DUNVALE"
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  ${EndIf}
  StrCpy $1 0
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${ZELVANE_INSTANCE_MUTEX}") p.r2'
    ${If} $2 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
    ${If} $1 >= 200
      DetailPrint "KX-DUNVALE did not end within 20 s"
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro ZELVANE_END_RUNNING_PROGRAM ""
!insertmacro ZELVANE_END_RUNNING_PROGRAM "un."

; One product: an installation of the other architecture (its entry lives in the other registry
; view, its files in the other Program Files folder) is replaced. Its settings come along unless
; this folder has its own; its uninstaller removes the rest, autostart included. When the old one
; started with Windows, the new one does too: its Run value is written and the program started
; (it brings the logon task in line itself).
Function RemoveOtherArchitecture
  ${IfNot} ${RunningX64}
    Return
  ${EndIf}
  !if ${NSIS_PTR_SIZE} > 4
    SetRegView 32
  !else
    SetRegView 64
  !endif
  ReadRegStr $0 HKLM "${ZELVANE_UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $1 HKLM "Software\Microsoft\Windows\CurrentVersion\Run" "${ZELVANE_AUTOSTART_VALUE}"
  SetRegView default
  ${If} $0 == ""
  ${OrIf} $0 == $INSTDIR
    Return
  ${EndIf}
  ${If} $1 != ""
    StrCpy $ProgramWasRunning 1
  ${EndIf}
  nsExec::Exec '"$SYSDIR\schtasks.exe" /Query /TN "${ZELVANE_LOGON_TASK}"'
  Pop $2
  ${If} $2 == 0
    StrCpy $ProgramWasRunning 1
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\Setting.ini"
  ${AndIf} ${FileExists} "$0\Setting.ini"
    CreateDirectory "$INSTDIR"
    CopyFiles /SILENT "$0\Setting.ini" "$INSTDIR"
  ${EndIf}
  Push $0
  Call InProgramFiles
  ${If} $R0 = 1
    DetailPrint "Replacing the installation in $0"
    ExecWait '"$0\Uninstall.exe" /S _?=$0'
    Delete "$0\Uninstall.exe"
    RMDir "$0"
  ${Else}
    ; An older installer let it go elsewhere: an uninstaller in a folder others can change is not run
    ; with administrator rights. Its entries go; its files stay, and the details say so.
    DetailPrint "Not run: $0\Uninstall.exe (a folder others can change); its files are left in place"
    !if ${NSIS_PTR_SIZE} > 4
      SetRegView 32
    !else
      SetRegView 64
    !endif
    DeleteRegKey HKLM "${ZELVANE_UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Zelvane\KX-DUNVALE"
    DeleteRegValue HKLM "Software\Microsoft\Windows\CurrentVersion\Run" "${ZELVANE_AUTOSTART_VALUE}"
    SetRegView default
  ${EndIf}
  ; The program writes its Run value only on its first run, and the settings came along: the value
  ; the old one had is written again here, in this architecture's view, for the new path.
  ${If} $1 != ""
    WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Run" "${ZELVANE_AUTOSTART_VALUE}" '"$INSTDIR\KX-DUNVALE.exe"'
  ${EndIf}
FunctionEnd

Function RestartProgramIfItRan
  ${If} $ProgramWasRunning = 1
    Exec '"$INSTDIR\KX-DUNVALE.exe"'
  ${EndIf}
FunctionEnd

; The entry's values that the generic installer does not write.
Function RegisterExtraUninstallValues
  WriteRegStr SHCTX "${ZELVANE_UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${ZELVANE_UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${ZELVANE_UNINSTALL_KEY}" "EstimatedSize" "$0"
FunctionEnd

; The settings file, the autostart value (in the registry view of the program's architecture,
; which is the uninstaller's own) and the logon task. A sensor library the user put beside the
; program is the user's: it stays, and the details say so.
Function un.RemoveWhatTheProgramAdded
  Delete "$INSTDIR\Setting.ini"
  DeleteRegValue HKLM "Software\Microsoft\Windows\CurrentVersion\Run" "${ZELVANE_AUTOSTART_VALUE}"
  nsExec::Exec '"$SYSDIR\schtasks.exe" /Delete /TN "${ZELVANE_LOGON_TASK}" /F'
  Pop $0
  ${If} ${FileExists} "$INSTDIR\cpuidsdk.dll"
    DetailPrint "Left in place: $INSTDIR\cpuidsdk.dll (the sensor library you added)"
  ${EndIf}
FunctionEnd
