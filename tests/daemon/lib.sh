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
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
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
