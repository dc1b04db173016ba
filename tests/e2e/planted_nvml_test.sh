#!/usr/bin/env bash
# NVIDIA's nvml.dll is taken from System32 or from the 64-bit Program Files folder as the system knows
# it, never from a folder the environment names: any process of the user can set ProgramW6432 (in
# HKCU\Environment), and the elevated program started at logon would get it. The program runs without
# the sensor library (so its built-in source looks for NVML), started by a Windows process whose
# environment has ProgramW6432 pointing at a folder of the test's. Marker DLLs (each leaves a file
# when loaded, and exports nothing, so the program goes on to the next place) stand in System32, in
# C:\Program Files\NVIDIA Corporation\NVSMI and in that folder:
#   System32's and Program Files' are loaded (the positive controls: a load would be seen);
#   the one the environment names is never loaded.
#
# usage: planted_nvml_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR MARKER_NVML_DLL
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
marker=$5
[ -f "$marker" ] || e2e_die "no marker nvml.dll at $marker"

app=$work/app
mkdir -p "$app"
cp -a "$dist/." "$app/" # no sensor library: the built-in source, with NVML
e2e_settings "$app/Setting.ini" "ATUO START=0"

planted=$work/environment/NVIDIA\ Corporation/NVSMI
system32=$WINEPREFIX/drive_c/windows/system32
program_files=$WINEPREFIX/drive_c/Program\ Files/NVIDIA\ Corporation/NVSMI
mkdir -p "$planted" "$program_files"
for folder in "$planted" "$system32" "$program_files"; do cp "$marker" "$folder/nvml.dll"; done
export WINEDLLOVERRIDES="mscoree,mshtml=;nvml=n"

# Wine sets ProgramW6432 itself for a process started from outside; a Windows parent's value is
# passed on, as Explorer and the Task Scheduler pass on the user's.
printf 'set ProgramW6432=%s\r\n"%s"\r\n' "$(e2e_windows_path "$work/environment")" \
  "$(e2e_windows_path "$app/KX-DUNVALE.exe")" >"$work/start.bat"
printf 'set ProgramW6432=%s\r\ncmd /c echo ProgramW6432=%%ProgramW6432%%\r\n' "$(e2e_windows_path "$work/environment")" \
  >"$work/show.bat"
e2e_expect "a child's ProgramW6432" "ProgramW6432=$(e2e_windows_path "$work/environment")" \
  "$(timeout 30 wine cmd /c "$(e2e_windows_path "$work/show.bat")" </dev/null 2>/dev/null | tr -d '\r' | grep '^ProgramW6432=' | tail -n1)"

(cd "$app" && exec wine cmd /c "$(e2e_windows_path "$work/start.bat")") 9>&- </dev/null >>"$work/program.log" 2>&1 &
program_pid=$!
e2e_program+=("$program_pid")
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon"
e2e_wait 20 test -f "$system32/nvml.dll.loaded" || e2e_fail "System32's nvml.dll was not loaded: a load would not be seen"
e2e_wait 10 test -f "$program_files/nvml.dll.loaded" ||
  e2e_fail "Program Files' nvml.dll was not loaded: the program does not look there"
e2e_expect "the nvml.dll the environment names, loaded" no "$([ -f "$planted/nvml.dll.loaded" ] && echo yes || echo no)"
e2e_end
