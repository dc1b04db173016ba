#!/usr/bin/env bash
# DLLs planted beside the program under the names of system DLLs: hid.dll (which the HID library
# loads by its bare name), iphlpapi.dll (which the program would import) and gdiplus.dll (which it
# imports, and which not every Windows takes from System32 only). Each leaves a file
# when it is loaded. With native DLLs preferred (Wine otherwise takes its own for an import):
#   the markers work: the same DLLs, copied to a folder of their own and loaded there on purpose
#   by a Windows program (rundll32), leave their files;
#   the program runs as usual, looks for its HID display every cycle of its worker (seen as the
#   window's readings changing) and lists the network adapter, and neither planted DLL beside it
#   is ever loaded.
#
# usage: planted_dll_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR WINDOW_MESSAGE_EXE HID_DLL IPHLPAPI_DLL
#                            GDIPLUS_DLL
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
planted=("$6" "$7" "$8")
for dll in "${planted[@]}"; do [ -f "$dll" ] || e2e_die "no planted DLL at $dll"; done

app=$work/app
e2e_install "$app"
e2e_settings "$app/Setting.ini" "ATUO START=0"
cp "${planted[@]}" "$app/"
export WINEDLLOVERRIDES="mscoree,mshtml=;hid,iphlpapi,gdiplus=n,b"

# The markers work: a planted DLL loaded on purpose leaves one. rundll32 loads the DLL by its full
# path (its DllMain runs then) and finds no entry point of that name: only the load matters here.
control=$work/control
mkdir -p "$control"
cp "${planted[@]}" "$control/"
for dll in "${planted[@]}"; do
  name=$(basename "$dll")
  timeout 30 wine rundll32 "$(e2e_windows_path "$control/$name"),NoSuchEntry" </dev/null >>"$work/wine.log" 2>&1 || true
  if [ -f "$control/$name.loaded" ]; then
    e2e_log "ok: $name loaded on purpose left its marker"
  else
    e2e_fail "$name loaded on purpose left no marker: a load of it beside the program would not be seen"
  fi
done
[ "$e2e_failed" = 0 ] || e2e_die "the planted DLLs' markers cannot show a load"

loaded_markers() { ls "$app"/*.loaded 2>/dev/null || true; }

e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon; planted DLLs loaded: $(loaded_markers)"
e2e_second_start "$app"
window=$(e2e_main_window) || e2e_die "a second start did not show the window"
# Past the worker's first cycles: with no serial display each one ends by opening the HID display.
# A cycle shows itself as new readings on the window (the stand-in's readings move), so once a third
# picture of them has shown, the first two cycles have looked for the HID display.
shot=$work/window.png
e2e_wait 20 e2e_next_readings "$window" "$shot" || e2e_die "the window shows no readings"
for cycle in 2 3; do
  e2e_wait 10 e2e_next_readings "$window" "$shot" || e2e_die "the window's readings did not change ($cycle. cycle)"
done
e2e_log "ok: the worker ran $cycle cycles"
e2e_running "$program_pid" || e2e_die "the program ended: $(tail -n5 "$work/program.log")"
e2e_log "ok: the program runs with the planted DLLs beside it"
e2e_expect "planted DLLs that were loaded" "" "$(loaded_markers)"
e2e_end
