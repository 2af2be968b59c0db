#!/usr/bin/env bash
# The Windows program under wine on a private X server, the way a player starts it: its caption,
# its title screen against the headless backend's picture of it, F2, START into the hall, Esc
# back and Esc to leave, and the save file it leaves beside it. Wine here has no MIDI or sound
# device: the game must play on silently, with no message.
# usage: window.sh GLIMMERDEEP.EXE GLIMMERDEEP-SHOT (the Linux build's). The screenshots go with
# the private folder unless GD_SHOTS names a folder to keep them in (GD_SHOTS/e2e-wine-window/).
set -euo pipefail

EXE=$1
SHOT=$2
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"
COMPARE="/usr/bin/python3 $(dirname "$0")/compare_screens.py"
[ -x "$SHOT" ] || fail "no $SHOT: the Linux build draws the reference pictures (make build)"
wine_run "$EXE" e2e-wine-window

# The screens the window must show, drawn first, from the same data and no save file.
"$SHOT" --folder "$DIR" --ticks 30 "$ARTIFACTS/title-headless.png" "$DIR/title.txt"
"$SHOT" --folder "$DIR" --ticks 30 --press 113 --ticks 5 --press 90 --ticks 60 \
  "$ARTIFACTS/hall-headless.png" "$DIR/hall.txt"

press() { xdotool key --window "$WINDOW" --delay 80 "$@"; sleep 0.6; }
# A message box of the game is a second window captioned "Glimmerdeep".
no_message() { [ -z "$(xdotool search --name '^Glimmerdeep$' 2>/dev/null || true)" ] || fail "a message box opened $1"; }

start_game

caption=$(xdotool getwindowname "$WINDOW")
[ "$caption" = "Glimmerdeep ティロの冒険" ] || fail "caption is '$caption'"
[ "$(size)" = "482x386" ] || fail "window is $(size) at scale 1"
no_message "at the start (the title music has no device)"
grab title-wine
# The drawing area sits inside a one-pixel border.
$COMPARE "$ARTIFACTS/title-wine.png" 1 1 "$ARTIFACTS/title-headless.png" "$DIR/title.txt" \
  "$ARTIFACTS/title-diff.png" || fail "the title is not the headless backend's title"

press F2
[ "$(size)" = "602x482" ] || fail "window is $(size) after F2"
press z
sleep 1.5
no_message "in the hall"
grab hall-wine
$COMPARE "$ARTIFACTS/hall-wine.png" 1 1 "$ARTIFACTS/hall-headless.png" "$DIR/hall.txt" \
  "$ARTIFACTS/hall-diff.png" || fail "START did not lead into the hall as the headless game shows it"

press Escape
press Escape
wait_exit
save="$DIR/Dat/Glimdeep.dat"
[ -f "$save" ] || fail "no save file written beside the program"
[ "$(stat -c %s "$save")" = 32 ] || fail "the save file has $(stat -c %s "$save") bytes"
[ "$(od -An -tu1 -j26 -N1 "$save" | tr -d ' ')" = 1 ] || fail "the save file does not keep scale 1.25"

# The command line as on Linux: a start at another scale, which the save file then keeps.
start_game --scale 1.5
[ "$(size)" = "722x578" ] || fail "window is $(size) with --scale 1.5"
press Escape
wait_exit
[ "$(od -An -tu1 -j26 -N1 "$save" | tr -d ' ')" = 2 ] || fail "the save file does not keep scale 1.5"
echo "ok: caption, title as headless, F2, hall as headless, Esc, exit 0, save file, --scale"
