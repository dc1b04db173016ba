#!/usr/bin/env bash
# One product on 64-bit Windows: the 64-bit installer over an installation of the 32-bit program
# (Program Files (x86), its entry in the 32-bit registry view) replaces it. The old folder, its
# entry and its autostart value go; its Setting.ini with a changed value comes along; the new
# program starts with Windows as the old one did, and is started.
# Then the 32-bit installer replaces the 64-bit installation the same way. Both installers lie in a
# Downloads folder with a planted schtasks.exe beside them, and run from a folder with another; the
# 32-bit one runs under WoW64, where a program started by its bare name is looked for beside the
# installer first. Neither planted schtasks.exe is ever started.
# Last, an installation of the other architecture that an older installer put outside Program Files:
# its uninstaller (planted too) is not run with administrator rights; its entries go.
#
# usage: installer_cross_arch_test.sh BUILD_32 BUILD_64 STANDIN_DLL WORK_DIR PLANTED_SCHTASKS
# Ends with 77 (skipped) when the 64-bit build is not there to make its installer.
build32=$1 build64=$2 planted=$5
[ -f "$build64/dist/KX-DUNVALE.exe" ] || { echo "no 64-bit build in $build64: skipped"; exit 77; }
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$build64/dist" "$3"

downloads=$work/downloads current=$work/current
mkdir -p "$downloads" "$current"
cp "$planted" "$downloads/schtasks.exe"
cp "$planted" "$current/schtasks.exe"
installer_of() { # BUILD NAME: the installer cpack makes from that build, copied to Downloads
  (cd "$1" && cpack -G NSIS -B "$work/$2") >"$work/cpack-$2.log" 2>&1 || e2e_die "cpack could not make the $2 installer"
  local made
  made=$(ls "$work/$2"/KX-DUNVALE-*.exe | head -n1)
  cp "$made" "$downloads/" && echo "$downloads/$(basename "$made")"
}
installer32=$(installer_of "$build32" win32)
installer64=$(installer_of "$build64" win64)
install() { (cd "$current" && timeout 120 wine "$1" /S) </dev/null >>"$work/wine.log" 2>&1; }
planted_runs() { find "$work" -name '*.ran' 2>/dev/null || true; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KX-DUNVALE'
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
entry() { # VIEW VALUE: the data of the uninstall entry's value in that registry view, or nothing
  { timeout 20 wine reg query "$uninstall_key" /v "$2" "/reg:$1" 2>/dev/null </dev/null || true; } |
    tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
run_value() { # VIEW: the data of the autostart value in that registry view, or nothing
  { timeout 20 wine reg query "$run_key" /v Zelvane "/reg:$1" 2>/dev/null </dev/null || true; } |
    tr -d '\r' | sed -n 's/^ *Zelvane *REG_SZ *//p'
}
old=$WINEPREFIX/drive_c/Program\ Files\ \(x86\)/KX-DUNVALE
new=$WINEPREFIX/drive_c/Program\ Files/KX-DUNVALE

install "$installer32" || e2e_die "the 32-bit installer failed"
[ -f "$old/KX-DUNVALE.exe" ] || e2e_die "the 32-bit program is not in Program Files (x86)"
e2e_expect "the 32-bit entry" 'C:\Program Files (x86)\KX-DUNVALE' "$(entry 32 InstallLocation)"
# What the 32-bit program leaves once it ran: its settings and its autostart value (in its view).
printf '[ZELVANE SETTINGS]\r\nTEMPERATURE=0\r\nATUO START=1\r\n' >"$old/Setting.ini"
timeout 20 wine reg add "$run_key" /v Zelvane /d '"C:\Program Files (x86)\KX-DUNVALE\KX-DUNVALE.exe"' /f /reg:32 \
  </dev/null >>"$work/wine.log" 2>&1 || e2e_die "could not write the 32-bit autostart value"
e2e_expect "the 32-bit autostart value" '"C:\Program Files (x86)\KX-DUNVALE\KX-DUNVALE.exe"' "$(run_value 32)"

install "$installer64" || e2e_die "the 64-bit installer failed"
e2e_expect "the 64-bit program" yes "$([ -f "$new/KX-DUNVALE.exe" ] && echo yes || echo no)"
e2e_expect "the 32-bit folder" gone "$([ -e "$old" ] && echo "there: $(cd "$old" && find . | tr '\n' ' ')" || echo gone)"
e2e_expect "the 32-bit entry" "" "$(entry 32 DisplayName)"
e2e_expect "the 64-bit entry" 'C:\Program Files\KX-DUNVALE' "$(entry 64 InstallLocation)"
e2e_expect "the 32-bit autostart value" "" "$(run_value 32)"
e2e_expect "Setting.ini carried over with its changed value" 0 "$(e2e_setting "$new/Setting.ini" TEMPERATURE)"
# The new program starts with Windows as the old one did: its Run value, in its own view, for its
# own path; and it was started.
e2e_expect "the 64-bit autostart value" '"C:\Program Files\KX-DUNVALE\KX-DUNVALE.exe"' "$(run_value 64)"
e2e_wait 30 e2e_tray_shown || e2e_fail "the new program was not started"

# --- the 32-bit installer over the 64-bit installation --------------------------------------------
install "$installer32" || e2e_die "the 32-bit installer over the 64-bit installation failed"
e2e_expect "the 32-bit program" yes "$([ -f "$old/KX-DUNVALE.exe" ] && echo yes || echo no)"
e2e_expect "the 64-bit folder" gone "$([ -e "$new" ] && echo "there: $(cd "$new" && find . | tr '\n' ' ')" || echo gone)"
e2e_expect "the 64-bit entry" "" "$(entry 64 DisplayName)"
e2e_expect "the 32-bit entry" 'C:\Program Files (x86)\KX-DUNVALE' "$(entry 32 InstallLocation)"

# --- an other architecture's installation outside Program Files -----------------------------------
outside=$WINEPREFIX/drive_c/Tools/KX-DUNVALE
mkdir -p "$outside"
cp "$planted" "$outside/Uninstall.exe"
add_entry_value() { # NAME DATA
  timeout 20 wine reg add "$uninstall_key" /v "$1" /d "$2" /f /reg:32 </dev/null >>"$work/wine.log" 2>&1 ||
    e2e_die "could not write the outside installation's entry"
}
add_entry_value DisplayName KX-DUNVALE
add_entry_value InstallLocation 'C:\Tools\KX-DUNVALE'
install "$installer64" || e2e_die "the 64-bit installer over an installation outside Program Files failed"
e2e_expect "its entry" "" "$(entry 32 DisplayName)"
e2e_expect "its files" "Uninstall.exe" "$(ls "$outside" 2>/dev/null | tr '\n' ' ' | sed 's/ $//' || true)"
e2e_expect "planted programs started" "" "$(planted_runs)"
e2e_end
