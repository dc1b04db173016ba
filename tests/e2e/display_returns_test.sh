#!/usr/bin/env bash
# The display is never left dark while it is there, and another device's port is left alone:
#   a display whose port appears 12 s after its USB arrival (a driver installed on a new USB port)
#   gets frames within 8 s of its port being there;
#   a display that goes away and comes back without any notice (a hub that lost power) gets frames
#   within 8 s of being back;
#   the port of another device (an Arduino's, COM6, which would answer nothing) is opened by the
#   discoveries of every port (at start, after a plug-in) and never by the regular look.
#
# usage: display_returns_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR WINDOW_MESSAGE_EXE
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 window_message=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$window_message" ] || e2e_die "no window_message program at $window_message"

app=$work/app
e2e_install "$app" "$here/data/fixed-machine.ini"
e2e_settings "$app/Setting.ini" "ATUO START=0" TFT_SPEED=2 # a frame every cycle

tell() { timeout 20 wine "$window_message" "$@" 9>&- </dev/null 2>>"$work/wine.log" | tr -d '\r'; }
probes_of() { e2e_frames "$work/$1.jsonl" | grep -c ' probe' || true; }
# expect_frames_within NAME SECONDS: the display NAME, there since now, gets the probe and a reading.
expect_frames_within() {
  local there
  there=$(e2e_now_ms)
  if e2e_wait "$2" e2e_frames_at_least "$work/$1.jsonl" 2; then
    local took=$(($(e2e_frames "$work/$1.jsonl" | awk 'NR == 2 {print $1}') - there))
    if [ "$took" -lt $(($2 * 1000)) ]; then e2e_log "ok: $1: frames $took ms after it was there"; else e2e_fail "$1: frames only after $took ms"; fi
    e2e_expect "$1: the first frames" "probe answered=true|reading turn=0" \
      "$(e2e_frames "$work/$1.jsonl" | sed -n '1,2p' | cut -d' ' -f2-3 | paste -sd'|')"
  else
    e2e_fail "$1: no frames within $2 s of being there"
  fi
}

e2e_serial_port com6 'USB\VID_2341&PID_0043\1' arduino --no-answer
arduino_pid=$display_pid
e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon"
e2e_wait 10 e2e_frames_at_least "$work/arduino.jsonl" 1 || e2e_fail "the start's discovery did not look at COM6"

# The display's USB arrival; its port comes 12 s later.
tell arrival '\\?\USB#VID_2E3C&PID_5740#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}' >/dev/null ||
  e2e_fail "could not tell the program about the arrival"
sleep 12
arduino_probes=$(probes_of arduino)
e2e_log "COM6 was probed $arduino_probes times (the start, the arrival and its retries)"
e2e_serial_display late
expect_frames_within late 8

# Gone without a word (its port with it), back 3 s later.
e2e_stop_serial_display
sleep 3
e2e_serial_display back
expect_frames_within back 8

e2e_expect "probes of another device's port by the regular looks" "$arduino_probes" "$(probes_of arduino)"
kill "$arduino_pid" 2>/dev/null || true
e2e_end
