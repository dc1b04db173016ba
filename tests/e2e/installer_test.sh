#!/usr/bin/env bash
# The installer of this build, run silently as an administrator would, in a fresh prefix, from a
# Downloads folder with a planted schtasks.exe beside it and another in the folder it is run from
# (each leaves a file when started):
#   a folder outside Program Files is refused: nothing is installed there;
#   install: KX-DUNVALE.exe and Resources\ in Program Files\KX-DUNVALE (no sensor library), the
#   Apps & features entry with its values, the Start menu shortcut;
#   the installed program, with a sensor library put beside it as a user would, shows its tray
#   icon, feeds the display and registers its autostart: the Run value and, for a folder only
#   administrators can change, the logon task (the diagnostic build, told that this folder is one,
#   since under Wine every folder can be changed by its user);
#   the same installer again over the running program: it ends the program, keeps Setting.ini with
#   a changed value, and starts the program again; the release build started so finds its folder
#   changeable (as Wine makes every folder), removes the logon task and says why, and warns of the
#   sensor library beside it;
#   the uninstaller (with _?= so that it finishes before the checks), with a planted schtasks.exe in
#   its own folder too: it ends the program and removes the files, Setting.ini, the autostart value,
#   the logon task, the shortcut and the entry; only what the user added stays;
#   no planted schtasks.exe was ever started.
#
# usage: installer_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR BUILD_DIR PLANTED_SCHTASKS
#                          DIAGNOSTIC_EXE
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 build=$5 planted=$6 diagnostic=$7
[ -f "$planted" ] || e2e_die "no planted schtasks.exe at $planted"
[ -f "$diagnostic" ] || e2e_die "no diagnostic build at $diagnostic"
# UAC on, as Windows comes (the prefix is a copy of the project's, whose tests switch it).
e2e_reg_add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System' /v EnableLUA /t REG_DWORD /d 1 ||
  e2e_die "could not switch UAC on"

# The installer, made by cpack from this build into the work folder.
(cd "$build" && cpack -G NSIS -B "$work/package") >"$work/cpack.log" 2>&1 || e2e_die "cpack could not make the installer"
packaged=$(ls "$work"/package/KX-DUNVALE-*.exe 2>/dev/null | head -n1)
[ -f "$packaged" ] || e2e_die "no installer in $work/package"
e2e_log "installer: $(basename "$packaged")"
grep -q "  $(basename "$packaged")\$" "$work/package/SHA256SUMS" || e2e_fail "SHA256SUMS does not list the installer"
(cd "$work/package" && sha256sum --quiet -c SHA256SUMS) || e2e_fail "SHA256SUMS does not match"

# The installer in Downloads with a planted schtasks.exe beside it, run from another folder that
# holds one too. The marker works: started on purpose, it leaves its file.
downloads=$work/downloads current=$work/current
mkdir -p "$downloads" "$current" "$work/control"
installer=$downloads/$(basename "$packaged")
cp "$packaged" "$installer"
for folder in "$downloads" "$current" "$work/control"; do cp "$planted" "$folder/schtasks.exe"; done
timeout 30 wine "$work/control/schtasks.exe" </dev/null >>"$work/wine.log" 2>&1 || true
[ -f "$work/control/schtasks.exe.ran" ] || e2e_die "the planted schtasks.exe started on purpose left no file"
planted_runs() { find "$work" -name 'schtasks.exe.ran' -not -path "$work/control/*" 2>/dev/null || true; }

folder_windows='C:\Program Files\KX-DUNVALE'
folder=$WINEPREFIX/drive_c/Program\ Files/KX-DUNVALE
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KX-DUNVALE'
# The debugger output of the installer and of the program it starts goes to wine.log.
install() { (cd "$current" && WINEDEBUG=-all,warn+seh timeout 120 wine "$installer" /S "$@") </dev/null >>"$work/wine.log" 2>&1; }
entry() { # VALUE: its data in the uninstall entry, or nothing
  { timeout 20 wine reg query "$uninstall_key" /v "$1" 2>/dev/null </dev/null || true; } |
    tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
shortcut() { find "$WINEPREFIX/drive_c" -iname 'KX-DUNVALE.lnk' 2>/dev/null | head -n1; }
task_file() { find "$WINEPREFIX/drive_c/windows" -ipath '*/tasks/zelvane' 2>/dev/null | head -n1; }
program_processes() { # the Windows processes of this prefix running the program
  local pid
  for pid in $(pgrep -x KX-DUNVALE.exe); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}
program_gone() { [ -z "$(program_processes)" ]; }
program_runs() { [ -n "$(program_processes)" ]; }

# --- a folder outside Program Files ----------------------------------------------------------------
tools=$WINEPREFIX/drive_c/Tools/KX-DUNVALE
install '/D=C:\Tools\KX-DUNVALE' && e2e_fail "an install into C:\Tools succeeded"
e2e_expect "what was installed in C:\Tools" "" "$(ls -A "$tools" 2>/dev/null || true)"
e2e_expect "entry after the refused install" "" "$(entry DisplayName)"

# --- install -------------------------------------------------------------------------------------
install || e2e_die "the silent install failed"
[ -f "$folder/KX-DUNVALE.exe" ] ||
  e2e_die "no KX-DUNVALE.exe in $folder_windows; found: $(cd "$WINEPREFIX/drive_c" && find . -name KX-DUNVALE.exe | tr '\n' ' ')"
e2e_expect "the Resources folder" yes "$([ -f "$folder/Resources/Set.png" ] && echo yes || echo no)"
e2e_expect "a sensor library installed" no "$([ -e "$folder/cpuidsdk.dll" ] && echo yes || echo no)"
e2e_expect "entry: display name" KX-DUNVALE "$(entry DisplayName)"
e2e_expect "entry: version" 1.0.0.1 "$(entry DisplayVersion)"
e2e_expect "entry: publisher" Zelvane "$(entry Publisher)"
e2e_expect "entry: install location" "$folder_windows" "$(entry InstallLocation)"
e2e_expect "entry: icon" "$folder_windows\\KX-DUNVALE.exe" "$(entry DisplayIcon)"
e2e_expect "entry: uninstall command" "\"$folder_windows\\Uninstall.exe\"" "$(entry UninstallString)"
e2e_expect "entry: quiet uninstall command" "\"$folder_windows\\Uninstall.exe\" /S" "$(entry QuietUninstallString)"
[ -n "$(entry EstimatedSize)" ] || e2e_fail "entry: no estimated size"
[ -n "$(shortcut)" ] || e2e_fail "no Start menu shortcut"
e2e_expect "the installer's own key" present \
  "$(timeout 20 wine reg query 'HKLM\Software\Zelvane\KX-DUNVALE' </dev/null >/dev/null 2>&1 && echo present || echo missing)"

# --- the installed program -----------------------------------------------------------------------
cp "$standin" "$folder/cpuidsdk.dll"
cp "$(dirname "$standin")/cpuidsdk-standin.ini" "$folder/cpuidsdk-standin.ini"
cp "$diagnostic" "$folder/KX-DUNVALE.exe"
e2e_serial_display display
ZELVANE_DIAGNOSTIC_TRUSTED_FOLDER=$folder_windows e2e_start "$folder"
first=$program_pid
e2e_wait 30 e2e_tray_shown || e2e_die "the installed program showed no tray icon"
# A program feeds the display: its probe, then a reading (at the first run's speed, 0, the first one
# comes 5 cycles after the worker's start and the next one 5 cycles later).
probes() { grep -c '"type":"probe"' "$work/display.jsonl" 2>/dev/null || true; }
fed_since_probe() { # a reading after the last probe, and more probes than $1
  [ "$(probes)" -gt "$1" ] && grep -o '"type":"[a-z]*"' "$work/display.jsonl" |
    awk '/probe/ { n = 0; next } /reading/ { n++ } END { exit n == 0 }'
}
e2e_wait 30 fed_since_probe 0 || e2e_die "the installed program sent no readings"
e2e_wait 10 test -f "$folder/Setting.ini" || e2e_die "the program wrote no Setting.ini"
e2e_wait 10 eval '[ -n "$(e2e_run_value)" ]' || e2e_fail "the program wrote no Run value"
e2e_wait 10 eval '[ -n "$(task_file)" ]' || e2e_fail "the program registered no logon task"
e2e_log "autostart: value '$(e2e_run_value)', task '$(task_file)'"
seam=ZELVANE_DIAGNOSTIC_TRUSTED_FOLDER
e2e_expect "the trusted-folder seam in the diagnostic build" 1 "$(strings -el "$diagnostic" | grep -c "$seam" || true)"
e2e_expect "the trusted-folder seam in the release build" 0 "$(strings -el "$dist/KX-DUNVALE.exe" | grep -c "$seam" || true)"

# --- the same installer over the running program -------------------------------------------------
sed -i 's/^TEMPERATURE=.*/TEMPERATURE=0\r/' "$folder/Setting.ini"
probed=$(probes)
install || e2e_fail "the silent install over the running program failed"
e2e_wait 20 e2e_ended "$first" || e2e_fail "the running program was not ended"
e2e_expect "Setting.ini kept with its changed value" 0 "$(e2e_setting "$folder/Setting.ini" TEMPERATURE)"
e2e_wait 30 program_runs || e2e_fail "the program was not started again"
e2e_wait 30 e2e_tray_shown || e2e_fail "the restarted program showed no tray icon"
e2e_wait 30 fed_since_probe "$probed" || e2e_fail "the restarted program sent no readings"
e2e_expect "the program installed again" "$(sha256sum <"$dist/KX-DUNVALE.exe")" "$(sha256sum <"$folder/KX-DUNVALE.exe")"
e2e_wait 20 eval '[ -z "$(task_file)" ]' ||
  e2e_fail "the release build left the logon task for a folder others can change"
e2e_expect "the Run value kept" "\"$folder_windows\\KX-DUNVALE.exe\"" "$(e2e_run_value)"
why=$(e2e_debug_output "$work/wine.log" | grep -a '^autostart: no logon task, since ' | head -n1 || true)
e2e_log "said: $why"
[[ "$why" == *"autostart with highest privileges needs the program in a folder only administrators can change, such as Program Files" ]] ||
  e2e_fail "the program did not say why it registered no logon task"
e2e_debug_output "$work/wine.log" |
  grep -a -F -q "sensor library: $folder_windows\\cpuidsdk.dll is loaded with administrator rights although" ||
  e2e_fail "the program did not warn of the sensor library in a folder others can change"

# A logon task as an earlier version registered it, for the uninstaller to remove.
printf '<?xml version="1.0" encoding="UTF-16"?>\r\n<Task version="1.2" xmlns="http://schemas.microsoft.com/windows/2004/02/mit/task"><Actions><Exec><Command>"%s\\KX-DUNVALE.exe"</Command></Exec></Actions></Task>\r\n' \
  "$folder_windows" >"$work/task.xml"
timeout 30 wine schtasks /create /tn Zelvane /xml "$(e2e_windows_path "$work/task.xml")" /f </dev/null >>"$work/wine.log" 2>&1 ||
  e2e_fail "could not register a logon task for the uninstaller to remove"
[ -n "$(task_file)" ] || e2e_fail "no logon task for the uninstaller to remove"

# --- uninstall -----------------------------------------------------------------------------------
# _?= must reach the uninstaller unquoted although the folder has a space, which wine's own
# command line would quote: a batch file's line goes as it stands.
cp "$planted" "$folder/schtasks.exe" # beside the uninstaller, which runs in place
printf '"%s\\Uninstall.exe" /S _?=%s\r\n' "$folder_windows" "$folder_windows" >"$work/uninstall.bat"
(cd "$current" && timeout 120 wine cmd /c "$(e2e_windows_path "$work/uninstall.bat")") </dev/null >>"$work/wine.log" 2>&1 ||
  e2e_fail "the silent uninstall failed"
e2e_wait 20 program_gone || e2e_fail "the uninstaller did not end the program"
rm -f "$folder/Uninstall.exe" "$folder/schtasks.exe" # run in place (_?=), the uninstaller leaves itself
left=$(cd "$folder" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
e2e_expect "what is left in the folder: the user's sensor library" "./cpuidsdk-standin.ini ./cpuidsdk.dll " "$left"
e2e_expect "autostart value after uninstall" "" "$(e2e_run_value)"
e2e_expect "logon task after uninstall" "" "$(task_file)"
e2e_expect "shortcut after uninstall" "" "$(shortcut)"
e2e_expect "entry after uninstall" "" "$(entry DisplayName)"
e2e_expect "the installer's own key after uninstall" missing \
  "$(timeout 20 wine reg query 'HKLM\Software\Zelvane\KX-DUNVALE' </dev/null >/dev/null 2>&1 && echo present || echo missing)"
e2e_expect "planted schtasks.exe started" "" "$(planted_runs)"
e2e_end
