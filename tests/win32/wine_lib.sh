# What the runs of the Windows program under wine share, sourced by each: a private folder with
# the program and its data (no save file), a private X server, and the program started, driven
# and waited for as a player would. Call wine_run EXE NAME first; NAME names the folder under
# GD_SHOTS that keeps the run's screenshots. A run may define run_cleanup for its own leftovers.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  if [ -s "${ARTIFACTS:-/nonexistent}/wine-stderr.log" ]; then
    echo "-- what wine said last:" >&2
    grep -v '^ALSA lib' "$ARTIFACTS/wine-stderr.log" | tail -n 15 >&2
  fi
  exit 1
}

wine_run() {
  local exe=$1
  RUN_NAME=$2
  DIR=$(mktemp -d)
  ARTIFACTS=$DIR/shots
  mkdir -p "$ARTIFACTS"
  cp "$exe" "$DIR/glimmerdeep.exe"
  cp -r "$(dirname "$exe")/Dat" "$DIR/Dat"
  rm -f "$DIR/Dat/Glimdeep.dat" "$DIR/Dat/DemoData.dat"
  : >"$ARTIFACTS/wine-stderr.log"
  # A wine server left from a test without a display would refuse the window ("no driver could
  # be loaded"): the run starts once it has ended.
  timeout 60 wineserver -w || true
  source "$(dirname "${BASH_SOURCE[0]}")/../private_x.sh"
  start_private_x
  XVFB=$PRIVATE_X_PID
  trap wine_cleanup EXIT
}

wine_cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null || true
  kill "$XVFB" 2>/dev/null || true
  if [ -n "${GD_SHOTS:-}" ]; then
    mkdir -p "$GD_SHOTS/$RUN_NAME" && cp -r "$ARTIFACTS/." "$GD_SHOTS/$RUN_NAME/"
  fi
  if declare -F run_cleanup >/dev/null; then run_cleanup; fi
  rm -rf "$DIR"
}

source "$(dirname "${BASH_SOURCE[0]}")/../wait_for.sh"

size() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'; }
size_is() { [ "$(size)" = "$1" ]; }
press() { xdotool key --window "$WINDOW" --delay 80 "$@"; sleep 0.3; }
grab() { import -window "$WINDOW" "$ARTIFACTS/$1.png"; }
shot() { import -window root "$ARTIFACTS/$1.png"; }

# Pixels that differ between two pictures of the window above the title's pulsing prompt.
differing() {
  convert "$ARTIFACTS/$1.png" -crop 482x320+0+0 +repage "$DIR/a.png"
  convert "$ARTIFACTS/$2.png" -crop 482x320+0+0 +repage "$DIR/b.png"
  local n
  n=$(compare -metric AE "$DIR/a.png" "$DIR/b.png" null: 2>&1 || true)
  echo "${n%%.*}"
}
# The title is steady once two pictures a moment apart are the same above the prompt.
title_steady() {
  grab steady-a
  sleep 0.2
  grab steady-b
  [ "$(differing steady-a steady-b)" = 0 ]
}

# Starts the program with the given arguments and waits for its window and a steady title.
start_game() {
  (cd "$DIR" && exec wine ./glimmerdeep.exe "$@") 2>>"$ARTIFACTS/wine-stderr.log" &
  PID=$!
  WINDOW=
  for _ in $(seq 1 600); do
    WINDOW=$(xdotool search --name 'Glimmerdeep ' 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && break
    kill -0 "$PID" 2>/dev/null || fail "the program ended before its window opened"
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no window appeared"
  wait_for 20 title_steady || fail "the title did not settle"
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
}

# Up to 20 s for the program to end (a busy machine closes slowly); it must end with status 0.
wait_exit() {
  wait_for 20 ended "$PID" || fail "the program did not close on Esc"
  set +e
  wait "$PID"
  local status=$?
  set -e
  PID=
  [ "$status" = 0 ] || fail "exit status $status"
}
