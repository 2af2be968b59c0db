#!/usr/bin/env bash
# What a Windows player has beyond the original, in the Windows program under wine on a private
# X server: F1 shows the help over the title and Esc or F1 takes it away, F11 makes the window
# the screen's size and F11 again gives the window back, and a key chosen on the key page is
# written to the settings file in the player's AppData and read back at the next start.
# usage: comfort.sh GLIMMERDEEP.EXE (WINEPREFIX set). Screenshots as window.sh keeps them.
set -euo pipefail

EXE=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${WINEPREFIX:-}" ] || fail "no WINEPREFIX"
DIR=$(mktemp -d)
ARTIFACTS=$DIR/shots
mkdir -p "$ARTIFACTS"
cp "$EXE" "$DIR/glimmerdeep.exe"
cp -r "$(dirname "$EXE")/Dat" "$DIR/Dat"
rm -f "$DIR/Dat/Glimdeep.dat" "$DIR/Dat/DemoData.dat"

# The player's roaming AppData of the prefix, where the game keeps its settings.
APPDATA_DIR=$(ls -d "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming" 2>/dev/null ||
  find "$WINEPREFIX/drive_c/users" -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' |
  head -n 1)
[ -d "$APPDATA_DIR" ] || fail "no AppData/Roaming in the wine prefix"
SETTINGS_DIR=$APPDATA_DIR/Glimmerdeep
SETTINGS=$SETTINGS_DIR/settings.txt
rm -rf "$SETTINGS_DIR"

source "$(dirname "${BASH_SOURCE[0]}")/../private_x.sh"
start_private_x
XVFB=$PRIVATE_X_PID
cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null || true
  kill "$XVFB" 2>/dev/null || true
  if [ -n "${GD_SHOTS:-}" ]; then
    mkdir -p "$GD_SHOTS/e2e-wine-comfort" && cp -r "$ARTIFACTS/." "$GD_SHOTS/e2e-wine-comfort/"
  fi
  rm -rf "$DIR" "$SETTINGS_DIR"  # the prefix is shared with the other runs
}
trap cleanup EXIT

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
wait_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && fail "the program did not close on Esc"
  set +e
  wait "$PID"
  local status=$?
  set -e
  PID=
  [ "$status" = 0 ] || fail "exit status $status"
}
# Tries a check every tenth of a second for up to $1 seconds.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq 1 $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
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
help_shown() { grab now; [ "$(differing title now)" -gt 20000 ]; }
title_back() { grab now; [ "$(differing title now)" = 0 ]; }
setting() { [ -f "$SETTINGS" ] && tr -d '\r' <"$SETTINGS" | grep -qx "$1"; }

: >"$ARTIFACTS/wine-stderr.log"
start_game
grab title

press F1
wait_for 5 help_shown || fail "F1 drew no help over the title"
cp "$ARTIFACTS/now.png" "$ARTIFACTS/title-help.png"
press Escape
wait_for 5 title_back || fail "Esc did not take the help away"
kill -0 "$PID" 2>/dev/null || fail "Esc under the help closed the game"
press F1
wait_for 5 help_shown || fail "F1 drew no help the second time"
press F1
wait_for 5 title_back || fail "F1 again did not take the help away"

screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
press F11
wait_for 10 size_is "$screen" || fail "F11 made the window $(size), not $screen"
wait_for 5 setting 'fullscreen = yes' || fail "fullscreen not kept in $SETTINGS"
sleep 0.5
shot title-fullscreen
press F1
sleep 0.5
shot title-fullscreen-help
press F1
press F11
wait_for 10 size_is 482x386 || fail "F11 again left the window at $(size)"
wait_for 5 setting 'fullscreen = no' || fail "the window not kept in $SETTINGS"
wait_for 5 title_back || fail "the title did not come back whole in the window"

press Down Down z  # OPTION
press Tab
sleep 0.5
grab keys-page
press Down Down Down Down Down Right Return  # STONE RIGHT, its second key
press q
sleep 0.3
grab keys-chosen
press Escape Escape Escape  # the question ends, back to the options, to the title
wait_for 5 setting 'stone-right = X, Q' || fail "Q not kept: $(cat "$SETTINGS" 2>/dev/null)"
press Up Up
press Escape
wait_exit

# The next start reads the file back: a second choice keeps the first one beside it.
start_game
press Down Down z
press Tab
press Down Down Down Down Down Down Down Down Right Return  # PAUSE, its second key
press w
sleep 0.3
grab keys-reread
press Escape Escape Escape
wait_for 5 setting 'pause = F3, W' || fail "W not kept: $(cat "$SETTINGS")"
setting 'stone-right = X, Q' || fail "Q was not read back at the start: $(cat "$SETTINGS")"
press Up Up
press Escape
wait_exit
echo "ok: F1 help on and off (Esc, F1), F11 to the screen's size and back, a key kept in AppData"
