# What the daemon's tests from outside share: a work folder of their own, the processes they start
# (ended by pid when the test ends), their verdict and their waits. Sourced after `set -euo pipefail`.
#
# daemon_test_begin WORK_DIR: an empty work folder; $tty, $daemon_log and $frames inside it.
daemon_test_begin() {
  work=$1
  rm -rf "$work"
  mkdir -p "$work"
  tty=$work/ttyDisplay
  daemon_log=$work/daemon.log
  frames=$work/display.jsonl
  pids=()
  failed=0
  trap daemon_test_cleanup EXIT
}

daemon_test_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    # Most are `timeout` wrappers: one that outlives 5 s goes by force, with the process it started.
    if ! wait_for 5 ended "$pid"; then
      echo "process $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)) outlived SIGTERM; killed" >&2
      kill -KILL $(pgrep -P "$pid") "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
}

# Whether a process we started has ended (a zombie until it is waited for counts as ended).
ended() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 0
  [ -z "$state" ] || [ "$state" = Z ]
}

# wait_end PID SECONDS: waits for a process we started to end and sets $status to its exit status;
# false (and $status 124) when it has not ended by then, as a daemon that does not stop would.
wait_end() {
  status=124
  wait_for "$2" ended "$1" || return 1
  status=0
  wait "$1" || status=$?
}

# The verdict, with the daemon's log when something failed.
daemon_test_end() {
  if [ "$failed" -ne 0 ]; then
    echo "--- daemon log"
    cat "$daemon_log"
  fi
  exit "$failed"
}

log() { echo "[$(date +%T.%3N)] $*"; }
fail() { echo "FAILED: $*" >&2; failed=1; }
die() { fail "$@"; echo "--- daemon log"; cat "$daemon_log" 2>/dev/null; exit 1; }
# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; false after SECONDS.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
logged() { grep -qF -- "$1" "$daemon_log"; }
