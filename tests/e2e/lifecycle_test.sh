#!/usr/bin/env bash
# The display never keeps showing a reading that is no longer read, seen from the display's side:
#   Close: the last frame the display receives is one Blank frame;
#   the end of the session (WM_QUERYENDSESSION answered TRUE, then WM_ENDSESSION): the same, and the
#   program ends by itself at once (its worker not stopped by force), leaving Setting.ini alone;
#   sleep (PBT_APMSUSPEND): a Blank frame, then nothing; waking (PBT_APMRESUMEAUTOMATIC): a probe
#   and frames again;
#   a display whose port appears 2 s after its USB arrival is found by a later try and gets frames.
#
# usage: lifecycle_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR WINDOW_MESSAGE_EXE
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 window_message=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$window_message" ] || e2e_die "no window_message program at $window_message"

app=$work/app
e2e_install "$app" "$here/data/fixed-machine.ini"
e2e_settings "$app/Setting.ini" "ATUO START=0" TFT_SPEED=2 # a frame every cycle
cp "$app/Setting.ini" "$work/settings.before"

# tell WHAT...: what the system would send the program's window (see tools/window_message.cpp).
tell() { timeout 20 wine "$window_message" "$@" 9>&- </dev/null 2>>"$work/wine.log"; }

frames_of() { e2e_frames "$work/$1.jsonl" | cut -d' ' -f2-; }
last_frame_is_blank() { [ "$(frames_of "$1" | tail -n1)" = blank ]; }
blank_count() { frames_of "$1" | grep -cx blank || true; }
# A program that shows readings on the display NAME (the probe and two frames).
start_with_display() {
  e2e_serial_display "$1"
  e2e_start "$app"
  e2e_wait 30 e2e_frames_at_least "$work/$1.jsonl" 3 || e2e_die "$1: the display got no readings"
}
expect_dark_at_end() { # NAME WHAT
  if e2e_wait 5 last_frame_is_blank "$1"; then
    e2e_expect "$2: Blank frames" 1 "$(blank_count "$1")"
  else
    e2e_fail "$2: the last frame is '$(frames_of "$1" | tail -n1)', not a Blank one"
  fi
}

# Close.
start_with_display close
e2e_second_start "$app"
window=$(e2e_main_window) || e2e_die "a second start did not show the window"
e2e_click "$window" 1018 33
e2e_wait_exit "$program_pid" 15 || e2e_die "the Close button did not end the program"
expect_dark_at_end close "after Close"
e2e_stop_serial_display

# The end of the session.
start_with_display session
e2e_expect "answer to WM_QUERYENDSESSION" "query end session: TRUE" "$(tell end-session | tr -d '\r')"
told=$(e2e_now_ms)
e2e_wait_exit "$program_pid" 10 || e2e_die "the program did not end with the session"
took=$(($(e2e_now_ms) - told))
e2e_expect "exit status at the end of the session" 0 "$exit_status"
# A worker stopped by force would have taken its full stop wait of 5 s first.
if [ "$took" -lt 4000 ]; then e2e_log "ok: ended $took ms after WM_ENDSESSION"; else e2e_fail "took $took ms to end"; fi
expect_dark_at_end session "after the end of the session"
cmp -s "$work/settings.before" "$app/Setting.ini" && e2e_log "ok: Setting.ini untouched" ||
  e2e_fail "Setting.ini changed at the end of the session"
e2e_stop_serial_display

# Sleep and wake.
start_with_display sleep
tell power 4 || e2e_fail "could not tell the program the machine sleeps"
e2e_wait 5 last_frame_is_blank sleep || e2e_fail "no Blank frame when the machine went to sleep"
asleep=$(e2e_frame_count "$work/sleep.jsonl")
sleep 2 # nothing for two worker cycles (a frame each, awake)
e2e_expect "frames while asleep" "$asleep" "$(e2e_frame_count "$work/sleep.jsonl")"
tell power 18 || e2e_fail "could not tell the program the machine woke"
e2e_wait 10 e2e_frames_at_least "$work/sleep.jsonl" $((asleep + 3)) || e2e_fail "no frames after waking"
frames_of sleep | sed -n "$((asleep + 1)),$((asleep + 3))p" | cut -d' ' -f1-2 >"$work/woken.actual"
e2e_expect "after waking" "probe answered=true|reading turn=0|reading turn=0" "$(paste -sd'|' "$work/woken.actual")"
kill "$program_pid"
e2e_wait_exit "$program_pid" 15 || e2e_die "the program did not end when killed"
e2e_wait 10 e2e_tray_gone || e2e_die "the killed program's tray icon stayed" # the next one's is its own
e2e_stop_serial_display

# A plug-in whose port appears only once the driver has started, 2 s after the arrival.
e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_die "no tray icon" # the start-up discovery came before it
tell arrival '\\?\USB#VID_2E3C&PID_5740#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}' ||
  e2e_fail "could not tell the program about the arrival"
arrived=$(e2e_now_ms)
sleep 2
e2e_serial_display replug
e2e_wait 10 e2e_frames_at_least "$work/replug.jsonl" 2 || e2e_fail "the late display was not found"
e2e_expect "the late display's first frames" "probe answered=true|reading turn=0" \
  "$(frames_of replug | sed -n '1,2p' | cut -d' ' -f1-2 | paste -sd'|')"
probed=$(e2e_frames "$work/replug.jsonl" | awk 'NR == 1 {print $1}')
e2e_log "the late display was probed $((probed - arrived)) ms after the arrival"
e2e_end
