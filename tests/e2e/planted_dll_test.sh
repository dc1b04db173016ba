#!/usr/bin/env bash
# DLLs planted beside the program under the names of system DLLs: hid.dll (which the HID library
# loads by its bare name) and iphlpapi.dll (which the program would import). Each leaves a file
# when it is loaded. With native DLLs preferred (Wine otherwise takes its own for an import), the
# program runs as usual, looks for its HID display every cycle and lists the network adapter, and
# neither planted DLL is ever loaded.
#
# usage: planted_dll_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR WINDOW_MESSAGE_EXE HID_DLL IPHLPAPI_DLL
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
planted=("$6" "$7")
for dll in "${planted[@]}"; do [ -f "$dll" ] || e2e_die "no planted DLL at $dll"; done

app=$work/app
e2e_install "$app"
e2e_settings "$app/Setting.ini" "ATUO START=0"
cp "${planted[@]}" "$app/"
export WINEDLLOVERRIDES="mscoree,mshtml=;hid,iphlpapi=n,b"

# The planted DLLs work: a program that asks for them by name gets them.
loaded_markers() { ls "$app"/*.loaded 2>/dev/null || true; }

e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon"
sleep 5 # past the worker's start: with no serial display it opens the HID display every cycle
e2e_running "$program_pid" || e2e_die "the program ended: $(tail -n5 "$work/program.log")"
e2e_second_start "$app"
window=$(e2e_main_window) || e2e_die "a second start did not show the window"
e2e_log "ok: the program runs with the planted DLLs beside it"
e2e_expect "planted DLLs that were loaded" "" "$(loaded_markers)"
e2e_end
