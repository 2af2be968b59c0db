#!/usr/bin/env bash
# The stage editor with the real dialogs: enters STAGE EDIT, places a heroine, a jewel and a
# ladder with held digit keys, saves through zenity's save dialog, clears after a change (and
# answers the question), loads the file back through the open dialog and test-plays it.
source "$(dirname "$0")/lib.sh"

TITLE="Glimmerdeep ティロの冒険"

# A digit or letter held long enough for at least one tick of the editor.
hold() {
  xdotool keydown --window "$E2E_WINDOW" "$1"
  sleep 0.15
  xdotool keyup --window "$E2E_WINDOW" "$1"
  sleep 0.25
}

caption() { xdotool getwindowname "$E2E_WINDOW"; }

# The game window alone, cut out of a screenshot of the whole screen.
window_shot() {
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
  import -window root "$E2E_ARTIFACTS/$1-screen.png"
  convert "$E2E_ARTIFACTS/$1-screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$E2E_ARTIFACTS/$1.png"
  rm -f "$E2E_ARTIFACTS/$1-screen.png"
}

dialog_window() { xdotool search --onlyvisible --class zenity 2>/dev/null | tail -n 1 || true; }

# Waits for zenity's window and gives it the keyboard.
wait_dialog() {
  E2E_DIALOG=
  for _ in $(seq 1 100); do
    E2E_DIALOG=$(dialog_window)
    [ -n "$E2E_DIALOG" ] && break
    sleep 0.1
  done
  [ -n "$E2E_DIALOG" ] || fail "no dialog appeared ($1)"
  sleep 1.5  # let GTK finish laying it out, also on a busy machine
  xdotool windowfocus --sync "$E2E_DIALOG" 2>/dev/null || true
  sleep 0.2
}

wait_dialog_gone() {
  for _ in $(seq 1 100); do
    [ -z "$(dialog_window)" ] && { sleep 0.5; return; }
    sleep 0.1
  done
  fail "the dialog stayed open ($1)"
}

# Types a full path into the save dialog's name field.
save_as() {
  hold s
  wait_dialog "save $1"
  xdotool key ctrl+a
  xdotool type --delay 30 "$1"
  sleep 0.3
  xdotool key Return
  wait_dialog_gone "save $1"
  wait_for 10 test -f "$1" || fail "nothing saved at $1"  # the game writes once zenity returns
}

# Types a full path into the open dialog's location field; a second argument names a
# screenshot of the dialog taken just before it is answered.
open_file() {
  hold o
  wait_dialog "open $1"
  xdotool key ctrl+l
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 30 "$1"
  sleep 0.5
  [ -n "${2:-}" ] && import -window root "$E2E_ARTIFACTS/$2.png"
  xdotool key Return
  wait_dialog_gone "open $1"
}

expect_file() {  # path, then the 12 rows it must hold, each ended by CR LF
  local path=$1
  shift
  printf '%s\r\n' "$@" >"$E2E_DIR/expected"
  cmp -s "$path" "$E2E_DIR/expected" || {
    od -c "$path" | head -n 20 >&2
    fail "$path does not hold the expected stage"
  }
}

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press Right z
[ "$(window_size)" = "482x499" ] || fail "the editor's window is $(window_size), not 482x499"
[ "$(caption)" = "$TITLE" ] || fail "caption in the editor is '$(caption)'"

# Nothing changed yet: C clears at once, without a question.
hold c
sleep 0.5
[ -z "$(dialog_window)" ] || fail "C on an unchanged stage asked a question"

# The cursor starts at the top left of the interior.
for _ in $(seq 1 10); do press Down; done
press Right
hold 8
press Right Right
hold 3
press Right Right
xdotool keydown --window "$E2E_WINDOW" 2  # a ladder up three cells, with 2 held
sleep 0.15
press Up
press Up
xdotool keyup --window "$E2E_WINDOW" 2
sleep 0.3
window_shot editor-legend

EMPTY="B             B"
LADDER="B     H       B"
FLOOR="BBBBBBBBBBBBBBB"
save_as "$E2E_DIR/stage1.gls"
expect_file "$E2E_DIR/stage1.gls" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" \
  "$EMPTY" "$LADDER" "$LADDER" "B P + H       B" "$FLOOR"
[ "$(caption)" = "stage1.gls - $TITLE" ] || fail "caption after saving is '$(caption)'"

# A change after the save: now C asks, and Yes clears and forgets the file name.
hold 4
hold c
wait_dialog "clear question"
import -window root "$E2E_ARTIFACTS/editor-question.png"
xdotool key Return
wait_dialog_gone "clear question"
[ "$(caption)" = "$TITLE" ] || fail "caption after clearing is '$(caption)'"
save_as "$E2E_DIR/cleared.gls"
expect_file "$E2E_DIR/cleared.gls" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" \
  "$EMPTY" "$EMPTY" "$EMPTY" "$EMPTY" "$FLOOR"

# Back through the open dialog, with a screenshot of it.
open_file "$E2E_DIR/stage1.gls" editor-open-dialog
[ "$(caption)" = "stage1.gls - $TITLE" ] || fail "caption after loading is '$(caption)'"
window_shot editor-loaded

# Test play: the legend goes, the heroine walks to the jewel, the clear returns to the editor.
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
hold Return
[ "$(window_size)" = "482x386" ] || fail "the test play's window is $(window_size)"
xdotool keydown --window "$E2E_WINDOW" Right
sleep 1.5
xdotool keyup --window "$E2E_WINDOW" Right
sleep 1.5
window_shot editor-test-clear
press z
sleep 0.5
[ "$(window_size)" = "482x499" ] || fail "after the test play the window is $(window_size)"
[ "$(caption)" = "stage1.gls - $TITLE" ] || fail "caption after the test play is '$(caption)'"

# The play left the stage as it was loaded.
save_as "$E2E_DIR/after.gls"
cmp -s "$E2E_DIR/after.gls" "$E2E_DIR/stage1.gls" || fail "the stage changed during the test play"

press Escape
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: placing, saving, clearing, loading and a test play through the real dialogs"
