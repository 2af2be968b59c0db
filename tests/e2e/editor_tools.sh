#!/usr/bin/env bash
# The editor's undo, redo and verify in the real window: a wall painted as one trail, taken
# back with Ctrl+Z and made again with Ctrl+Y (the board as it was each time, to the pixel);
# then V proves the stage, its solution becomes the recording, and P plays it to the clear.
source "$(dirname "$0")/lib.sh"

# The editor's working stage (stage 0 of this copy of the data): lesson 4's room, where the
# heroine needs one stone beside the ladder to reach the ledge.
STAGE0=(
  "33000000"
  "BBBBBBBBBBBBBBB" "BBBBBBBBBBBBBBB" "BBBBBBBBBBBBBBB" "BBBBBBBBBBBBBBB" "BBBBBBBBBBBBBBB"
  "B             B" "B + + +       B" "BBBBBBB H     B" "B       H     B" "B       H     B"
  "BP   +  H     B"
  "BBBBBBBBBBBBBBB"
)
data1="$E2E_DIR/Dat/data1.dat"
{ printf '%s\r\n' "${STAGE0[@]}"; tail -n +14 "$data1"; } >"$E2E_DIR/data1.new"
mv "$E2E_DIR/data1.new" "$data1"
DEMO="$E2E_DIR/Dat/DemoData.dat"

# A key held long enough for at least one tick of the editor.
hold_key() {
  xdotool keydown --window "$E2E_WINDOW" "$1"
  sleep 0.15
  xdotool keyup --window "$E2E_WINDOW" "$1"
  sleep 0.25
}

in_editor() { [ "$(window_size)" = "482x499" ]; }

same_picture() {
  local differing
  differing=$(compare -metric AE "$E2E_ARTIFACTS/$1.png" "$E2E_ARTIFACTS/$2.png" null: 2>&1 || true)
  [ "$differing" = 0 ]
}

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press Right z
[ "$(window_size)" = "482x499" ] || fail "the editor's window is $(window_size), not 482x499"

# The cursor to row 5, column 9: the empty row under the rock, right of the ledge.
for _ in 1 2 3 4 5; do press Down; done
for _ in $(seq 1 8); do press Right; done
grab tools-before

# A wall from column 10 to 13 with 1 held, then the cursor back where it was.
press Right
xdotool keydown --window "$E2E_WINDOW" 1
sleep 0.15
press Right
press Right
press Right
xdotool keyup --window "$E2E_WINDOW" 1
sleep 0.3
for _ in 1 2 3 4; do press Left; done
grab tools-wall
same_picture tools-before tools-wall && fail "the wall did not appear"

press ctrl+z  # the whole trail is one change
grab tools-undone
same_picture tools-before tools-undone || fail "Ctrl+Z did not give the board back as it was"
press ctrl+y
grab tools-redone
same_picture tools-wall tools-redone || fail "Ctrl+Y did not make the wall again"
press ctrl+shift+z z  # nothing more to redo; plain Z starts a test play
[ "$(window_size)" = "482x386" ] || fail "plain Z did not start a test play"
hold_key Return  # she gives up; the miss goes back to the editor
wait_for 5 in_editor || fail "the test play did not return to the editor"
sleep 0.3
grab tools-after-test-play
same_picture tools-wall tools-after-test-play || fail "the test play changed the board"

# V: the search runs beside the editor and its solution becomes the recording.
[ -f "$DEMO" ] && fail "a recording exists before the verify"
hold_key v
wait_for 30 test -f "$DEMO" || fail "the verify wrote no recording"
sleep 0.3
grab tools-verified
same_picture tools-after-test-play tools-verified && fail "the status line says nothing"

# P plays the solution in the window: the clear waits for a key, where a miss would have gone
# back to the editor on its own.
press p
[ "$(window_size)" = "482x386" ] || fail "P did not start the playback"
sleep 1.5
grab tools-playing
sleep 3.5
grab tools-cleared
[ "$(window_size)" = "482x386" ] || fail "the playback did not end in a clear"
press z
[ "$(window_size)" = "482x499" ] || fail "not back in the editor after the clear"

press Escape
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: a wall undone and redone, the stage verified, its solution played to the clear"
