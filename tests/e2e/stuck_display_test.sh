#!/usr/bin/env bash
# A display that hangs never holds the program up. The display emulator stops reading after the
# probe and three frames and sends XOFF, so every write to it waits out its full serial time-out:
#   the window answers a message within 100 ms, again and again while the writes time out;
#   a USB arrival, going to sleep and waking return at once;
#   Close ends the program within a second, by itself (no forced stop of its worker);
#   at the end of the session (a new hanging display) the program ends within a second of
#   WM_ENDSESSION, also by itself.
#
# usage: stuck_display_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR WINDOW_MESSAGE_EXE
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3 window_message=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$window_message" ] || e2e_die "no window_message program at $window_message"
export WINEDEBUG=-all,warn+seh # the debugger output, as warn:seh lines on the program's stderr

app=$work/app
e2e_install "$app" "$here/data/fixed-machine.ini"
e2e_settings "$app/Setting.ini" "ATUO START=0" TFT_SPEED=2 # a frame every cycle

tell() { timeout 20 wine "$window_message" "$@" 9>&- </dev/null 2>>"$work/wine.log" | tr -d '\r'; }
# expect_quick WHAT LIMIT_MS MESSAGE...: the window answered MESSAGE within LIMIT_MS.
expect_quick() {
  local what=$1 limit=$2 answer ms
  shift 2
  answer=$(tell "$@")
  if [[ $answer =~ ^answered\ in\ ([0-9]+)\ ms$ ]] && ms=${BASH_REMATCH[1]} && [ "$ms" -lt "$limit" ]; then
    e2e_log "ok: $what: answered in $ms ms"
  else
    e2e_fail "$what: '$answer' (limit $limit ms)"
  fi
}
# A program whose display hangs after the probe and three frames.
start_with_hanging_display() {
  e2e_serial_display "$1" --hang-after 4
  e2e_start "$app"
  e2e_wait 30 grep -qs '"event":"hung"' "$work/$1.jsonl" || e2e_die "$1: the display never got its frames"
  e2e_wait 20 e2e_tray_shown || e2e_die "$1: no tray icon"
}
# expect_ended_within WHAT LIMIT_MS SINCE_MS
expect_ended_within() {
  e2e_wait_exit "$program_pid" 10 || e2e_die "$1: the program did not end"
  local took=$(($(e2e_now_ms) - $3))
  e2e_expect "$1: exit status" 0 "$exit_status"
  if [ "$took" -lt "$2" ]; then e2e_log "ok: $1: ended $took ms after"; else e2e_fail "$1: took $took ms to end"; fi
  e2e_ended "$program_pid"
}

start_with_hanging_display hanging
e2e_second_start "$app" # shows the first copy's window
window=$(e2e_main_window) || e2e_die "a second start did not show the window"
for round in 1 2 3; do # over several writes that wait out their time-out
  expect_quick "answer $round" 100 answer
  sleep 1
done
# The writes did wait out their time-out: three of them in a row, and the display counts as gone.
e2e_wait 15 grep -qa 'COM5 failed 3 deliveries in a row' "$work/program.log" ||
  e2e_fail "the display's writes never timed out: $(e2e_debug_output "$work/program.log" | grep -v '^c5' | tail -n3)"
expect_quick "answer while the display is looked for" 100 answer
expect_quick "a USB arrival of the display" 100 arrival '\\?\USB#VID_2E3C&PID_5740#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}'
expect_quick "going to sleep" 200 sent-power 4
expect_quick "waking" 100 sent-power 18
expect_quick "answer after waking" 100 answer
sleep 2 # the wake-up's discovery probes the hanging display
clicked=$(e2e_now_ms)
e2e_click "$window" 1018 33
expect_ended_within "Close" 1000 "$clicked"
e2e_stop_serial_display

start_with_hanging_display session
sleep 1 # a write is waiting out its time-out
e2e_expect "answer to WM_QUERYENDSESSION" "query end session: TRUE" "$(tell end-session)"
expect_ended_within "the end of the session" 1000 "$(e2e_now_ms)"
e2e_end
