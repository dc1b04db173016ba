#!/usr/bin/env bash
# One copy per machine, across sessions: a copy in another session holds the machine-wide mutex
# (played by a tool holding it as the program does, since Wine has one session):
#   the name taken first by a process without administrator rights (owned by its user): the
#   program starts all the same and says so on the debugger output;
#   the mutex held as a copy holds it: the program ends at once, as a second copy does, with no
#   tray icon; once that copy has gone, it starts.
#
# usage: machine_instance_test.sh DIST_DIR STANDIN_DLL DISPLAY_EMULATOR WORK_DIR HOLD_MACHINE_MUTEX_EXE
source "$(dirname "$0")/lib.sh"
e2e_begin "$4" "$1" "$2"
hold=$5
[ -f "$hold" ] || e2e_die "no hold_machine_mutex program at $hold"

app=$work/app
e2e_install "$app"
e2e_settings "$app/Setting.ini" "ATUO START=0"
export WINEDEBUG=-all,warn+seh

# hold [--as-user]: the tool, in the background, holding the mutex; its pid in $holder.
hold() {
  rm -f "$work/hold.log"
  timeout "$e2e_lifetime" wine "$hold" "$@" 9>&- </dev/null >"$work/hold.log" 2>>"$work/wine.log" &
  holder=$!
  e2e_pids+=("$holder")
  e2e_wait 20 grep -q held "$work/hold.log" || e2e_die "the tool did not take the mutex ($*)"
}
release() { kill "$holder"; wait "$holder" 2>/dev/null || true; }

# --- taken first by a process without administrator rights ------------------------------------------
hold --as-user
e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_fail "a name taken by a process without administrator rights kept the program from starting"
e2e_wait 10 eval 'e2e_debug_output "$work/program.log" | grep -q "^instance: Global\\\\KX-DUNVALE was taken by a process without administrator rights"' ||
  e2e_fail "the program did not say that the name was taken"
kill "$program_pid"
e2e_wait 20 e2e_ended "$program_pid" || e2e_die "the program did not end"
release

# --- held by a copy in another session ---------------------------------------------------------------
hold
e2e_wait 10 e2e_tray_gone || e2e_die "the first program's tray icon stayed"
e2e_start "$app"
e2e_wait_exit "$program_pid" 20 || e2e_fail "the program did not end while another copy holds the machine's mutex"
e2e_expect "its exit status" 0 "${exit_status:-none}"
e2e_expect "a tray icon" no "$(e2e_tray_shown && echo yes || echo no)"
release
e2e_start "$app"
e2e_wait 20 e2e_tray_shown || e2e_fail "the program did not start once the other copy had gone"
e2e_end
