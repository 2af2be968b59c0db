# A private X server for one run, on the first free display: Xvfb picks the number itself
# and tells it through a pipe. A client must connect before the run goes on, and a server
# that cannot be reached is started again.
# Sets PRIVATE_X_PID and DISPLAY. More arguments for Xvfb (a font path) may follow.
start_private_x() {
  local attempt number displayfd
  for attempt in 1 2 3; do
    exec {displayfd}<> <(:)
    # -noreset: by default the server starts afresh when its last client leaves, and drops
    # every connection it has meanwhile taken: the game, connecting just after the check
    # below has left, found no display (seen on a busy machine).
    Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" >/dev/null 2>&1 &
    PRIVATE_X_PID=$!
    number=
    read -r -t 20 number <&"$displayfd" || true
    exec {displayfd}<&-
    if [ -n "$number" ]; then
      export DISPLAY=":$number"
      for _ in $(seq 1 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$PRIVATE_X_PID" 2>/dev/null || break
        sleep 0.1
      done
    fi
    echo "private X server, attempt $attempt: ${number:+display :$number }not reachable" >&2
    kill "$PRIVATE_X_PID" 2>/dev/null || true
    wait "$PRIVATE_X_PID" 2>/dev/null || true
  done
  echo "FAIL: no private X server could be started" >&2
  exit 1
}
