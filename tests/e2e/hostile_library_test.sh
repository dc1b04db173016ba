#!/usr/bin/env bash
# A sensor library that cannot be trusted: counts of 2^31 - 1 devices and sensors, NaN readings,
# labels of 10 000 bytes, and, on a second machine, a negative device count and a SensorRead that
# writes nothing. The program starts about as fast as with an honest library (the tray icon's time
# is compared with an honest start's, measured here first), keeps running and keeps feeding the
# display once a second.
#
# usage: hostile_library_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
emulator=$3
here=$(cd "$(dirname "$0")" && pwd)

long_label=$(printf 'L%.0s' $(seq 10000))
cat >"$work/hostile.ini" <<EOF2
[library]
device_total = 2147483647
sensor_total = 2147483647
every_reading = nan
[memory]
megabytes = 2147483647
kind = -1
label = $long_label
[device]
class = Processor
label = $long_label
temperature = 50
load = 10
[device]
class = DisplayAdapter
label = $long_label
temperature = 60
EOF2
cat >"$work/silent.ini" <<'EOF2'
[library]
device_total = -2147483648
sensor_total = 5
sensor_read = writes nothing
[device]
class = Processor
temperature = 50
EOF2

# start_timed APP: starts the program and waits for its tray icon; sets $tray_ms.
start_timed() {
  local started
  started=$(e2e_now_ms)
  e2e_start "$1"
  e2e_wait 30 e2e_tray_shown || e2e_die "no tray icon within 30 s"
  tray_ms=$(($(e2e_now_ms) - started))
}
stop_program() {
  kill "$program_pid"
  e2e_wait_exit "$program_pid" 15 || e2e_die "the program did not end when killed"
  e2e_wait 10 e2e_tray_gone || e2e_die "the tray icon stayed"
}
install_machine() { # APP DESCRIPTION
  e2e_install "$1" "$2"
  e2e_settings "$1/Setting.ini" "ATUO START=0" TFT_SPEED=2
}

honest=$work/honest hostile=$work/hostile silent=$work/silent
install_machine "$honest" "$here/data/fixed-machine.ini"
install_machine "$hostile" "$work/hostile.ini"
install_machine "$silent" "$work/silent.ini"

# The first start of a Wine session also starts Wine's desktop: not part of the comparison.
start_timed "$honest"
stop_program
start_timed "$honest"
honest_ms=$tray_ms
stop_program
e2e_log "honest library: tray icon after $honest_ms ms"

e2e_serial_display display
start_timed "$hostile"
hostile_ms=$tray_ms
e2e_log "hostile library: tray icon after $hostile_ms ms"
# The figure to look at is the ratio (at most 1.5); the check leaves room for a loaded machine and
# catches what an unbounded loop costs (seconds).
e2e_log "ratio $(awk -v a="$hostile_ms" -v b="$honest_ms" 'BEGIN {printf "%.2f", a / b}')"
[ "$hostile_ms" -le $((honest_ms * 3 + 1000)) ] || e2e_fail "the tray icon took $hostile_ms ms, against $honest_ms ms"
# A frame each cycle of about a second; the worker must not be stuck in the library's counts: from
# its first reading on, 10 more frames within 15 s (a frame every 1.5 s at the least).
e2e_wait 15 grep -qs '"type":"reading"' "$work/display.jsonl" ||
  e2e_die "no reading reached the display within 15 s: $(e2e_frame_count "$work/display.jsonl") frames"
framed=$(e2e_frame_count "$work/display.jsonl")
counting_from=$(e2e_now_ms)
if e2e_wait 15 e2e_frames_at_least "$work/display.jsonl" $((framed + 10)); then
  e2e_log "ok: 10 more frames after $(($(e2e_now_ms) - counting_from)) ms"
else
  e2e_fail "only $(($(e2e_frame_count "$work/display.jsonl") - framed)) more frames in 15 s"
fi
e2e_running "$program_pid" || e2e_die "the program ended with the hostile library"
e2e_expect "a NaN reading reaches the display as" "reading turn=0 cpu TempC 0" \
  "$(e2e_frames "$work/display.jsonl" | cut -d' ' -f2- | grep -m1 'cpu TempC' || true)"
stop_program

start_timed "$silent"
silent_ms=$tray_ms
e2e_log "library that counts below zero and reads nothing: tray icon after $silent_ms ms"
# Its worker runs: the display (still on COM5) gets frames again, a probe and readings.
framed=$(e2e_frame_count "$work/display.jsonl")
e2e_wait 15 e2e_frames_at_least "$work/display.jsonl" $((framed + 3)) ||
  e2e_fail "with a library that reads nothing, $(($(e2e_frame_count "$work/display.jsonl") - framed)) frames in 15 s, not 3"
e2e_running "$program_pid" || e2e_die "the program ended with a library that reads nothing"
stop_program
e2e_end
