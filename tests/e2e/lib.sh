# Shared steps of the end-to-end runs: a private X server, a private copy of the game.
set -euo pipefail

E2E_GAME=$1
E2E_ARTIFACTS=$2
mkdir -p "$E2E_ARTIFACTS"
E2E_DIR=$(mktemp -d)
cp "$E2E_GAME" "$E2E_DIR/glimmerdeep"
cp -r "$(dirname "$E2E_GAME")/Dat" "$E2E_DIR/Dat"
rm -f "$E2E_DIR/Dat/Glimdeep.dat" "$E2E_DIR/Dat/DemoData.dat"

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
E2E_XVFB=$!
read -r -t 10 display_number <&"$displayfd"
export DISPLAY=":$display_number"
export SDL_AUDIODRIVER=dummy

cleanup() {
  [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null || true
  kill "$E2E_XVFB" 2>/dev/null || true
  rm -rf "$E2E_DIR"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_game() {
  "$E2E_DIR/glimmerdeep" &
  E2E_PID=$!
  for _ in $(seq 1 100); do
    E2E_WINDOW=$(xdotool search --name 'Glimmerdeep' 2>/dev/null | head -n 1 || true)
    [ -n "$E2E_WINDOW" ] && break
    sleep 0.1
  done
  [ -n "${E2E_WINDOW:-}" ] || fail "no window appeared"
  sleep 0.5
}

window_size() { xdotool getwindowgeometry "$E2E_WINDOW" | awk '/Geometry/ {print $2}'; }

press() { xdotool key --window "$E2E_WINDOW" --delay 80 "$@"; sleep 0.3; }

shot() { import -window root "$E2E_ARTIFACTS/$1.png"; }

wait_exit() {
  for _ in $(seq 1 50); do
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$E2E_PID" 2>/dev/null && fail "the game did not close"
  set +e
  wait "$E2E_PID"
  E2E_STATUS=$?
  set -e
  E2E_PID=
}
