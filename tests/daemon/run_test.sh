#!/usr/bin/env bash
# kx-dunvale run from outside, over a machine tree and the display emulator on a pseudo-terminal:
# a display that comes after the daemon is found, a second daemon for the same settings file does
# not start and names the first, the rotation carries the machine's readings, a change to the
# settings file is read again, SIGHUP reads it again without ending the daemon, a [SENSORS] choice
# added to it takes effect, the service manager hears that it is ready and alive every cycle, and
# SIGTERM blanks the display and ends with 0.
#
# usage: run_test.sh KX_DUNVALE DISPLAY_EMULATOR MACHINE_ROOT WORK_DIR
set -euo pipefail

program=$1 emulator=$2 machine=$3
source "$(dirname "$0")/lib.sh"
daemon_test_begin "$4"
config=$work/etc/kx-dunvale/Setting.ini

# A reading frame of the emulator's log: DEVICE KIND VALUE.
shown() { grep -qF "\"device\":\"$1\",\"kind\":\"$2\",\"value\":$3}" "$frames"; }

# The service manager's notification socket, as systemd gives it to the unit: the daemon says it is
# ready, then that it is alive once a cycle (the unit's WatchdogSec=).
notify=$work/notify.sock
timeout 120 socat -u "UNIX-RECV:$notify" "OPEN:$work/notify.log,creat,append" &
pids+=("$!")
wait_for 5 test -S "$notify" || die "no notification socket"

# The daemon first: the given port does not exist yet.
NOTIFY_SOCKET=$notify timeout 120 "$program" run --root "$machine" --port "$tty" --config "$config" 2>"$daemon_log" &
daemon=$!
pids+=("$daemon")
wait_for 10 logged "display: no serial display attached" || die "no first discovery"
[ -f "$config" ] && log "ok: the first run wrote $config" || fail "no settings file after the first run"

# The display comes two seconds later and is found by a later look at the candidates.
sleep 2
# (The emulator is a tool here, not under test: in a sanitizer build its leak check at exit can
# deadlock with its own tracer on a loaded machine.)
ASAN_OPTIONS=detect_leaks=0 timeout 120 "$emulator" --link "$tty" </dev/null >"$frames" 2>"$work/emulator.log" &
pids+=("$!")
wait_for 10 logged "display: serial display on $tty" || die "the display that came later was not found"
grep -q '"type":"probe","answered":true' "$frames" && log "ok: the late display answered the probe" \
  || fail "no answered probe in the display's log"

# A second daemon for the same settings file ends at once and names the first.
first=$(pgrep -P "$daemon" -x kx-dunvale || true)
second=$( (timeout 10 "$program" run --root "$machine" --port "$tty" --config "$config" 2>&1 >/dev/null; echo "ended with $?") || true)
expected_second="kx-dunvale: another kx-dunvale runs (pid $first) with $config; not started"
[[ -n "$first" && $second == "$expected_second"*"ended with 1" ]] && log "ok: a second daemon said: $expected_second" ||
  fail "a second daemon: expected '$expected_second' and exit 1, got '$second'"

# A frame a second and degrees Fahrenheit, written as a user would edit the file.
sed -i -e 's/^TFT_SPEED=.*/TFT_SPEED=2/' -e 's/^TEMPERATURE=.*/TEMPERATURE=0/' "$config"
wait_for 5 logged "settings: read again" || fail "the changed settings file was not read again"

# One whole rotation: the readings of the machine tree, truncated, the temperatures in Fahrenheit
# (55 °C and 56 °C, the whole degrees of 55.875 and 56).
expected=("cpu TempF 131" "cpu ClockMHz 5453" "cpu FanRpm 1176" "gpu TempF 132" "gpu ClockMHz 2254"
          "gpu FanRpm 1412" "gpu PowerW 212" "gpu LoadPct 64")
all_shown() { local e; for e in "${expected[@]}"; do shown $e || return 1; done; }
if wait_for 20 all_shown; then
  log "ok: the rotation carried ${expected[*]}"
else
  for e in "${expected[@]}"; do shown $e || fail "no frame '$e'"; done
fi

grep -aq READY=1 "$work/notify.log" && log "ok: the daemon told the service manager it is ready" ||
  fail "no READY=1 on the notification socket"
[ "$(grep -ao WATCHDOG=1 "$work/notify.log" | wc -l)" -ge 5 ] && log "ok: the daemon tells the watchdog it is alive every cycle" ||
  fail "fewer than 5 WATCHDOG=1 on the notification socket: $(grep -ao WATCHDOG=1 "$work/notify.log" | wc -l)"

# SIGHUP: the settings read again, the daemon goes on (no Blank frame).
kill -HUP "$first"
wait_for 5 logged "settings: read again from $config on SIGHUP" && log "ok: SIGHUP read the settings again" ||
  fail "SIGHUP did not read the settings again"
sleep 1
kill -0 "$first" 2>/dev/null && log "ok: the daemon goes on after SIGHUP" || die "SIGHUP ended the daemon"
grep -q '"type":"blank"' "$frames" && fail "a Blank frame after SIGHUP" || true

# A [SENSORS] choice added to the file: the CPU temperature from the board's CPUTIN instead of the
# processor's Tctl (the daemon says what it reads again after reading the settings).
printf '[SENSORS]\r\nCPU_TEMP=nct6799/CPUTIN\r\n' >>"$config"
wait_for 10 logged "sensor: CPU temperature: nct6799 CPUTIN" && log "ok: the [SENSORS] choice was taken" ||
  fail "the [SENSORS] choice was not taken"

kill -TERM "$daemon"
wait_end "$daemon" 10 || fail "the daemon did not end within 10 s of SIGTERM"
[ "$status" -eq 0 ] && log "ok: SIGTERM ended the daemon with 0" || fail "the daemon ended with $status on SIGTERM"
last=$(grep '"hex"' "$frames" | tail -n 1)
[[ $last == *'"type":"blank"'* ]] && log "ok: its last frame was Blank" || fail "the last frame was not Blank: $last"
logged "display: blanked and released" || fail "no release in the log"

daemon_test_end
