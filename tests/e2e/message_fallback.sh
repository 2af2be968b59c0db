#!/usr/bin/env bash
# Without zenity, and with an X server that has no core fonts for SDL's own box, every message
# still reaches the player: on standard error, and in a box the game draws in its own window,
# answered by keys. First the start-up warning of a missing data1.dat (OK), then the editor's
# question before clearing a changed stage (No keeps the stage, Yes clears it).
E2E_XVFB_ARGS="-fp built-ins"
source "$(dirname "$0")/lib.sh"

NO_ZENITY=/nonexistent
# The face of the game's own box (the legend label's colour).
is_box_face() { read -r r g b <<<"$(colour_at "$1" "$2")"; [ "$r" = 236 ] && [ "$g" = 233 ] && [ "$b" = 216 ]; }

start_without_zenity() {
  PATH=$NO_ZENITY "$E2E_DIR/glimmerdeep" 2>"$E2E_DIR/stderr.txt" &
  E2E_PID=$!
  E2E_WINDOW=
  for _ in $(seq 1 300); do  # up to 30 s on a busy machine, as start_game waits
    E2E_WINDOW=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -n 1 || true)
    [ -n "$E2E_WINDOW" ] && break
    kill -0 "$E2E_PID" 2>/dev/null || fail "the game ended before its window appeared: $(cat "$E2E_DIR/stderr.txt")"
    sleep 0.1
  done
  [ -n "$E2E_WINDOW" ] || fail "no window appeared"
  sleep 0.5
  xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
}

# 1. The start-up warning, with nothing behind it but the black window.
mv "$E2E_DIR/Dat/data1.dat" "$E2E_DIR/data1.dat"
start_without_zenity
wait_for 5 is_box_face 240 192 || fail "no message box in the window: $(colour_at 240 192)"
grab own-box-ok
grep -q 'data1.dat が見つかりません' "$E2E_DIR/stderr.txt" || fail "the message is not on standard error"
kill -0 "$E2E_PID" || fail "the game did not wait for the message to be answered"
press Return
wait_exit
[ "$E2E_STATUS" = 1 ] || fail "exit status $E2E_STATUS after the start-up warning"
mv "$E2E_DIR/data1.dat" "$E2E_DIR/Dat/data1.dat"

# 2. The editor's question: a jewel placed, then C asks before clearing.
start_without_zenity
press Down
press z  # STAGE EDIT
xdotool keydown --window "$E2E_WINDOW" 3
sleep 0.2
xdotool keyup --window "$E2E_WINDOW" 3
sleep 0.3
grab edited
press c
wait_for 5 is_box_face 240 192 || fail "no question in the window: $(colour_at 240 192)"
grab own-box-question
grep -q '作成中のステージを消去します' "$E2E_DIR/stderr.txt" || fail "the question is not on standard error"
press Right Return  # いいえ
sleep 0.3
grab answered-no
differing=$(compare -metric AE "$E2E_ARTIFACTS/edited.png" "$E2E_ARTIFACTS/answered-no.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "after No the window is not as before the question ($differing pixels differ)"
press c
wait_for 5 is_box_face 240 192 || fail "no second question"
press Return  # はい, chosen first
sleep 0.3
grab answered-yes
differing=$(compare -metric AE "$E2E_ARTIFACTS/edited.png" "$E2E_ARTIFACTS/answered-yes.png" null: 2>&1 || true)
[ "${differing%%.*}" -gt 100 ] || fail "after Yes the stage was not cleared ($differing pixels differ)"
press Escape
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: without zenity or SDL's box the game shows its own box, OK and Yes/No by keys"
