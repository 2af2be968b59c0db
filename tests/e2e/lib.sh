# Shared steps of the end-to-end runs: a private X server, a private copy of the game, a
# private folder for the screenshots, so that runs go side by side. The screenshots go with
# the folder unless GD_SHOTS names a folder to keep them in (GD_SHOTS/e2e-<run>/).
set -euo pipefail

E2E_GAME=$1
E2E_NAME=$(basename "$0" .sh)
E2E_DIR=$(mktemp -d)
E2E_ARTIFACTS=$E2E_DIR/shots
mkdir -p "$E2E_ARTIFACTS"
cp "$E2E_GAME" "$E2E_DIR/glimmerdeep"
# The build's marker: like the build folder, the copy writes its save in its own Dat/.
cp "$(dirname "$E2E_GAME")/glimmerdeep-build-folder" "$E2E_DIR/"
cp -r "$(dirname "$E2E_GAME")/Dat" "$E2E_DIR/Dat"
rm -f "$E2E_DIR/Dat/Glimdeep.dat" "$E2E_DIR/Dat/DemoData.dat"
# Nothing a run writes reaches the player's own folders.
export XDG_DATA_HOME="$E2E_DIR/xdg-data" XDG_CONFIG_HOME="$E2E_DIR/xdg-config"

source "$(dirname "${BASH_SOURCE[0]}")/../private_x.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../wait_for.sh"
# E2E_XVFB_ARGS: more arguments for the X server (such as a font path).
# shellcheck disable=SC2086
start_private_x ${E2E_XVFB_ARGS:-}
E2E_XVFB=$PRIVATE_X_PID
display_number=${DISPLAY#:}
export SDL_AUDIODRIVER=dummy

cleanup() {
  [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null || true
  [ -n "${E2E_WM:-}" ] && kill "$E2E_WM" 2>/dev/null || true
  kill "$E2E_XVFB" 2>/dev/null || true
  if [ -n "${GD_SHOTS:-}" ]; then
    mkdir -p "$GD_SHOTS/e2e-$E2E_NAME" && cp -r "$E2E_ARTIFACTS/." "$GD_SHOTS/e2e-$E2E_NAME/"
  fi
  rm -rf "$E2E_DIR"
}
trap cleanup EXIT

fail() { echo "FAIL: $* (GD_SHOTS=<folder> keeps the screenshots)" >&2; exit 1; }

# Starts the private copy, or the program given.
# A game that ends before its window appears fails the run at once, with what it said.
start_game() {
  "${1:-$E2E_DIR/glimmerdeep}" 2> >(tee "$E2E_DIR/game-stderr.txt" >&2) &
  E2E_PID=$!
  for _ in $(seq 1 300); do  # up to 30 s on a busy machine
    E2E_WINDOW=$(xdotool search --name 'Glimmerdeep' 2>/dev/null | head -n 1 || true)
    [ -n "$E2E_WINDOW" ] && break
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "${E2E_WINDOW:-}" ]; then
    kill -0 "$E2E_PID" 2>/dev/null || fail "the game ended before its window appeared" \
      "(X server $(kill -0 "$E2E_XVFB" 2>/dev/null && echo running || echo gone)):" \
      "$(cat "$E2E_DIR/game-stderr.txt")"
    fail "no window appeared"
  fi
  sleep 0.5
}

# A window manager, for what only one can do (fullscreen).
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed (make deps)"
  openbox >/dev/null 2>&1 &
  E2E_WM=$!
  sleep 0.5
}

window_size() { xdotool getwindowgeometry "$E2E_WINDOW" | awk '/Geometry/ {print $2}'; }

press() { xdotool key --window "$E2E_WINDOW" --delay 80 "$@"; sleep 0.3; }

shot() { import -window root "$E2E_ARTIFACTS/$1.png"; }

# Up to 20 s: a machine busy with other work (builds, the other runs) closes slowly.
wait_exit() {
  wait_for 20 ended "$E2E_PID" || fail "the game did not close"
  set +e
  wait "$E2E_PID"
  E2E_STATUS=$?
  set -e
  E2E_PID=
}

# The window's picture: the drawing area sits one pixel in from the window's edge.
grab() { import -window "$E2E_WINDOW" "$E2E_ARTIFACTS/$1.png"; }
colour_at() {
  import -window "$E2E_WINDOW" -crop "1x1+$(($1 + 1))+$(($2 + 1))" +repage "$E2E_DIR/pixel.png"
  convert "$E2E_DIR/pixel.png" -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
is_black() { read -r r g b <<<"$(colour_at "$1" "$2")"; [ "$r" -lt 8 ] && [ "$g" -lt 8 ] && [ "$b" -lt 8 ]; }
is_blue() { read -r r g b <<<"$(colour_at "$1" "$2")"; [ $((b - r)) -gt 100 ]; }
is_lit() { ! is_black "$@"; }
is_white() { read -r r g b <<<"$(colour_at "$1" "$2")"; [ "$r" -gt 200 ] && [ "$g" -gt 200 ]; }
# Play moves the heroine one cell in 4 ticks of 40 ms and reads the keys at each cell: a tap
# shorter than a cell moves her exactly one cell, a hold moves her until it ends or she stops.
# A tap is lost when no tick comes between its press and its release, as on a busy machine:
# where a hold does as well, hold.
tap() { xdotool keydown --window "$E2E_WINDOW" "$1"; sleep 0.1; xdotool keyup --window "$E2E_WINDOW" "$1"; sleep 0.4; }
hold() { xdotool keydown --window "$E2E_WINDOW" "$1"; sleep "$2"; xdotool keyup --window "$E2E_WINDOW" "$1"; sleep 0.2; }

# Stage 1 of this copy of the data is a stage whose solution is known, whatever the shipped one
# holds: the heroine starts at column 1 of the floor row and the jewels lie on the floor at
# columns 3, 6, 9 and 12, past a ladder at column 5, so that one long hold of Right clears it
# however late the ticks come on a busy machine (she stops at the wall).
STAGE1=(
  "17010130"
  "B             B" "B             B" "B             B" "B             B" "B             B"
  "B    H        B" "B    H        B" "B    H        B" "B    H        B" "B    H        B"
  "BP + H+  +  + B"
  "BBBBBBBBBBBBBBB"
)
plant_stage1() {
  local data1="$E2E_DIR/Dat/data1.dat"
  { head -n 13 "$data1"; printf '%s\r\n' "${STAGE1[@]}"; tail -n +27 "$data1"; } >"$E2E_DIR/data1.new"
  mv "$E2E_DIR/data1.new" "$data1"
}

# Plays the planted stage 1 from its start to its clear: 11 cells, 1.8 s of ticks when they
# come on time.
play_stage1() {
  hold Right 5
}

