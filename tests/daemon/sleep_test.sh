#!/usr/bin/env bash
# kx-dunvale and logind's sleep signal, on a private system bus with a fake logind of the test's
# (tools/fake_logind.cpp): the daemon takes a delay lock; at PrepareForSleep(true) it sends the
# display its Blank frame and then nothing at all, longer than its regular look at the ports, until
# PrepareForSleep(false); then the display is found and fed again, under a new delay lock.
#
# usage: sleep_test.sh KX_DUNVALE DISPLAY_EMULATOR FAKE_LOGIND BUS_CONFIG MACHINE_ROOT WORK_DIR
set -euo pipefail

program=$1 emulator=$2 logind=$3 bus_config=$4 machine=$5
source "$(dirname "$0")/lib.sh"
daemon_test_begin "$6"

frame_count() { grep -c '"hex"' "$frames" 2>/dev/null || true; }
more_frames_than() { [ "$(frame_count)" -gt "$1" ]; }

# The private bus and logind on it.
bus=$work/system_bus
timeout 120 dbus-daemon --config-file="$bus_config" --address="unix:path=$bus" --nofork >"$work/bus.log" 2>&1 &
pids+=("$!")
wait_for 10 test -S "$bus" || die "the private bus did not start: $(cat "$work/bus.log")"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$bus
timeout 120 "$logind" >"$work/logind.log" 2>&1 &
pids+=("$!")
wait_for 10 grep -q ready "$work/logind.log" || die "the fake logind did not start: $(cat "$work/logind.log")"
fake_logind=$(pgrep -P "$!") # timeout passes on no signal but its own: they go to the fake itself

# The display, then the daemon.
ASAN_OPTIONS=detect_leaks=0 timeout 120 "$emulator" --link "$tty" </dev/null >"$frames" 2>"$work/emulator.log" &
pids+=("$!")
wait_for 10 test -e "$tty" || die "the display emulator made no port"
timeout 120 "$program" run --root "$machine" --port "$tty" --config "$work/Setting.ini" 2>"$daemon_log" &
daemon=$!
pids+=("$daemon")
wait_for 10 logged "display: serial display on $tty" || die "the display was not found"
sed -i 's/^TFT_SPEED=.*/TFT_SPEED=2\r/' "$work/Setting.ini" # a frame a second
[ "$(grep -c inhibit "$work/logind.log")" -eq 1 ] && log "ok: the daemon took a delay lock" || fail "no delay lock taken"
wait_for 10 more_frames_than 2 || die "the display got no readings"

# Going to sleep: the Blank frame, then nothing for longer than the daemon's look at the ports (5 s).
kill -USR1 "$fake_logind"
wait_for 5 logged "sleep: the machine goes to sleep" || die "PrepareForSleep(true) was not seen"
wait_for 5 logged "display: blanked and released" || fail "the display was not released"
asleep=$(frame_count)
[[ $(grep '"hex"' "$frames" | tail -n 1) == *'"type":"blank"'* ]] && log "ok: the last frame before sleep is Blank" ||
  fail "the last frame before sleep is not Blank"
sleep 8
[ "$(frame_count)" -eq "$asleep" ] && log "ok: nothing sent for 8 s while asleep" ||
  fail "$(($(frame_count) - asleep)) frame(s) sent while the machine sleeps"

# Waking: found and fed again, under a new delay lock.
kill -USR2 "$fake_logind"
wait_for 5 logged "sleep: the machine woke" || die "PrepareForSleep(false) was not seen"
wait_for 10 more_frames_than $((asleep + 2)) && log "ok: the display is fed again after waking" ||
  fail "no frames after waking"
[ "$(grep -c inhibit "$work/logind.log")" -eq 2 ] && log "ok: a new delay lock after waking" || fail "no new delay lock"

kill -TERM "$daemon"
if ! wait_end "$daemon" 10; then
  fail "the daemon did not end within 10 s of SIGTERM"
elif [ "$status" != 0 ]; then
  fail "the daemon ended with $status"
fi
daemon_test_end
