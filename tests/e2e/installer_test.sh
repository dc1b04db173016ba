#!/usr/bin/env bash
# The installer of this build, run silently as an administrator would, in a fresh prefix:
#   install: KX-DUNVALE.exe and Resources\ in Program Files\KX-DUNVALE (no sensor library), the
#   Apps & features entry with its values, the Start menu shortcut;
#   the installed program, with a sensor library put beside it as a user would, shows its tray
#   icon, feeds the display and registers its autostart;
#   the same installer again over the running program: it ends the program, keeps Setting.ini with
#   a changed value, and starts the program again;
#   the uninstaller (with _?= so that it finishes before the checks): it ends the program and
#   removes the files, Setting.ini, the autostart value, the logon task, the shortcut and the
#   entry; only what the user added stays.
#
# usage: installer_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR BUILD_DIR
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 build=$5

# The installer, made by cpack from this build into the work folder.
(cd "$build" && cpack -G NSIS -B "$work/package") >"$work/cpack.log" 2>&1 || e2e_die "cpack could not make the installer"
installer=$(ls "$work"/package/KX-DUNVALE-*.exe 2>/dev/null | head -n1)
[ -f "$installer" ] || e2e_die "no installer in $work/package"
e2e_log "installer: $(basename "$installer")"
grep -q "  $(basename "$installer")\$" "$work/package/SHA256SUMS" || e2e_fail "SHA256SUMS does not list the installer"
(cd "$work/package" && sha256sum --quiet -c SHA256SUMS) || e2e_fail "SHA256SUMS does not match"

folder_windows='C:\Program Files\KX-DUNVALE'
folder=$WINEPREFIX/drive_c/Program\ Files/KX-DUNVALE
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KX-DUNVALE'
install() { timeout 120 wine "$installer" /S </dev/null >>"$work/wine.log" 2>&1; }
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
e2e_serial_display display
e2e_start "$folder"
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
e2e_wait 10 eval '[ -n "$(e2e_run_value)$(task_file)" ]' || e2e_fail "the program registered no autostart"
e2e_log "autostart: value '$(e2e_run_value)', task '$(task_file)'"

# --- the same installer over the running program -------------------------------------------------
sed -i 's/^TEMPERATURE=.*/TEMPERATURE=0\r/' "$folder/Setting.ini"
probed=$(probes)
install || e2e_fail "the silent install over the running program failed"
e2e_wait 20 e2e_ended "$first" || e2e_fail "the running program was not ended"
e2e_expect "Setting.ini kept with its changed value" 0 "$(e2e_setting "$folder/Setting.ini" TEMPERATURE)"
e2e_wait 30 program_runs || e2e_fail "the program was not started again"
e2e_wait 30 e2e_tray_shown || e2e_fail "the restarted program showed no tray icon"
e2e_wait 30 fed_since_probe "$probed" || e2e_fail "the restarted program sent no readings"

# --- uninstall -----------------------------------------------------------------------------------
# _?= must reach the uninstaller unquoted although the folder has a space, which wine's own
# command line would quote: a batch file's line goes as it stands.
printf '"%s\\Uninstall.exe" /S _?=%s\r\n' "$folder_windows" "$folder_windows" >"$work/uninstall.bat"
timeout 120 wine cmd /c "$(e2e_windows_path "$work/uninstall.bat")" </dev/null >>"$work/wine.log" 2>&1 ||
  e2e_fail "the silent uninstall failed"
e2e_wait 20 program_gone || e2e_fail "the uninstaller did not end the program"
rm -f "$folder/Uninstall.exe" # run in place (_?=), the uninstaller leaves itself
left=$(cd "$folder" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
e2e_expect "what is left in the folder: the user's sensor library" "./cpuidsdk-standin.ini ./cpuidsdk.dll " "$left"
e2e_expect "autostart value after uninstall" "" "$(e2e_run_value)"
e2e_expect "logon task after uninstall" "" "$(task_file)"
e2e_expect "shortcut after uninstall" "" "$(shortcut)"
e2e_expect "entry after uninstall" "" "$(entry DisplayName)"
e2e_expect "the installer's own key after uninstall" missing \
  "$(timeout 20 wine reg query 'HKLM\Software\Zelvane\KX-DUNVALE' </dev/null >/dev/null 2>&1 && echo present || echo missing)"
e2e_end
