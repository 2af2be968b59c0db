#!/usr/bin/env bash
# Without a display (none set, or one with no server behind it) the game says so on standard
# error and exits 1, where it used to run on unseen for ever on SDL's offscreen driver. A driver
# without a screen still serves when SDL_VIDEODRIVER names it.
source "$(dirname "$0")/lib.sh"

run_without() {
  set +e
  timeout 20 env "$@" "$E2E_DIR/glimmerdeep" >/dev/null 2>"$E2E_DIR/stderr.txt"
  E2E_STATUS=$?
  set -e
}

free=$((display_number + 100))
while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
for setting in "-u DISPLAY" "DISPLAY=:$free"; do
  # shellcheck disable=SC2086
  run_without $setting
  [ "$E2E_STATUS" = 1 ] || fail "$setting: exit status $E2E_STATUS (124: still running)"
  grep -q 'no display found' "$E2E_DIR/stderr.txt" || fail "$setting: nothing said: $(cat "$E2E_DIR/stderr.txt")"
done

SDL_VIDEODRIVER=dummy "$E2E_DIR/glimmerdeep" 2>/dev/null &
E2E_PID=$!
sleep 2
kill -0 "$E2E_PID" || fail "the dummy driver asked for by name was refused"
kill "$E2E_PID"
for _ in $(seq 1 200); do kill -0 "$E2E_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$E2E_PID" 2>/dev/null; then
  kill -9 "$E2E_PID"
  fail "the game on the dummy driver did not end within 20 s of SIGTERM"
fi
wait "$E2E_PID" 2>/dev/null || true
E2E_PID=

start_game  # and with the display there, the window comes as ever
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: no display says so and exits 1; the dummy driver by name still runs"
