#!/usr/bin/env bash
# HWiNFO as a source of readings: HWiNFO's stand-in publishes a desktop's readings in its shared
# memory (CPU 63.4 °C, 71.2 W, CPU fan 1234 RPM on the board's Super I/O chip).
#   Without the sensor library, the display gets HWiNFO's CPU temperature, power and fan, which
#   Windows alone does not give.
#   With the sensor library's stand-in beside the program, the library is the one source, as
#   described: the display gets its CPU temperature (46.5 °C) and nothing of HWiNFO's.
#   With HWINFO=0 in the settings file's [SOURCES] section, HWiNFO is not read: the CPU
#   temperature is 0 again (Wine has no ACPI zone), and the section is left as the user wrote it.
# A picture of the monitor page on HWiNFO's readings is kept as hwinfo-source.png.
#
# usage: hwinfo_source_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR HWINFO_STANDIN
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 hwinfo=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$hwinfo" ] || e2e_die "no HWiNFO stand-in at $hwinfo"

timeout "$e2e_lifetime" wine "$hwinfo" 200 9>&- </dev/null >"$work/hwinfo.log" 2>&1 &
e2e_pids+=("$!")
e2e_wait 20 grep -q ready "$work/hwinfo.log" || e2e_die "HWiNFO's stand-in did not start: $(cat "$work/hwinfo.log")"

# readings_of NAME: the display's CPU readings, "kind value" per line, in the order received.
readings_of() { e2e_frames "$work/$1.jsonl" | sed -n 's/.* reading turn=0 cpu \([A-Za-z]*\) \(-\{0,1\}[0-9]*\)$/\1 \2/p'; }
got() { readings_of "$1" | grep -qx "$2"; }

# Without the sensor library.
app=$work/app
mkdir -p "$app"
cp -a "$dist/." "$app/"
e2e_settings "$app/Setting.ini" "ATUO START=0" TFT_SPEED=2 TFT_ANIMATION=0 \
  TFT_CFREQ=0 TFT_CLOAD=0 TFT_GTEMP=0 TFT_GFREQ=0 TFT_GTRPM=0 TFT_GPOWER=0 TFT_GLOAD=0
e2e_serial_display hwinfo
e2e_start "$app"
for want in "TempC 63" "PowerW 71" "FanRpm 1234"; do
  if e2e_wait 30 got hwinfo "$want"; then
    e2e_log "ok: the display got HWiNFO's $want"
  else
    e2e_fail "the display never got HWiNFO's $want (got: $(readings_of hwinfo | sort -u | paste -sd,))"
  fi
done
e2e_second_start "$app"
window=$(e2e_main_window) || e2e_die "the window did not show"
timeout 30 import -window "$window" "$work/hwinfo-source.png" && e2e_log "screenshot: $work/hwinfo-source.png"
kill "$program_pid"
e2e_wait_exit "$program_pid" 15 || e2e_die "the program did not end when killed"
e2e_wait 10 e2e_tray_gone || e2e_die "the killed program's tray icon stayed"
e2e_stop_serial_display

# With the sensor library's stand-in: the library's readings only.
library_app=$work/library-app
e2e_install "$library_app" "$here/data/fixed-machine.ini"
cp "$app/Setting.ini" "$library_app/Setting.ini"
e2e_serial_display library
e2e_start "$library_app"
if e2e_wait 30 got library "TempC 46"; then
  e2e_log "ok: with the sensor library, the display got the library's CPU temperature"
else
  e2e_fail "with the sensor library, no frame 'cpu TempC 46' (got: $(readings_of library | sort -u | paste -sd,))"
fi
readings_of library | grep -q "TempC 63" && e2e_fail "HWiNFO's CPU temperature reached the display beside the library"
kill "$program_pid"
e2e_wait_exit "$program_pid" 15 || e2e_die "the program did not end when killed"
e2e_wait 10 e2e_tray_gone || e2e_die "the killed program's tray icon stayed"
e2e_stop_serial_display

# HWiNFO turned off by the user.
printf '[SOURCES]\r\nHWINFO=0\r\n' >>"$app/Setting.ini"
cp "$app/Setting.ini" "$work/settings.before"
e2e_serial_display off
e2e_start "$app"
if e2e_wait 30 got off "TempC 0"; then
  e2e_log "ok: with HWINFO=0, the display got 0 for the CPU temperature"
else
  e2e_fail "with HWINFO=0, no frame 'cpu TempC 0' (got: $(readings_of off | sort -u | paste -sd,))"
fi
readings_of off | grep -q "TempC 63" && e2e_fail "HWiNFO was read although the settings turn it off"
cmp -s "$work/settings.before" "$app/Setting.ini" && e2e_log "ok: the [SOURCES] section left as written" ||
  e2e_fail "the program changed the settings file"
e2e_end
