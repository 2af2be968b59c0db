# wait_for SECONDS CHECK...: runs the check every tenth of a second until it succeeds, for up
# to the given seconds; fails when it never does. The end-to-end and wine runs poll with it for
# a state rather than sleeping a fixed time, which a busy machine would outrun.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq 1 $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# ended PID: true once the process is gone (for wait_for).
ended() { ! kill -0 "$1" 2>/dev/null; }
