#!/usr/bin/env bash
# While zenity's save dialog is open the game's window is repainted when the dialog is moved off
# it, and arrows pressed at the game meanwhile are dropped: after Cancel the editor looks
# exactly as before the dialog (the cursor used to jump by the arrows, the window to keep the
# dialog's picture).
source "$(dirname "$0")/lib.sh"

window_shot() {
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
  import -window root "$E2E_DIR/screen.png"
  convert "$E2E_DIR/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_ARTIFACTS/$1.png"
}
differing() {
  compare -metric AE "$E2E_ARTIFACTS/$1.png" "$E2E_ARTIFACTS/$2.png" null: 2>&1 || true
}
dialog_window() { xdotool search --onlyvisible --class zenity 2>/dev/null | tail -n 1 || true; }

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press Down
press z  # STAGE EDIT
sleep 0.5
window_shot before

xdotool keydown --window "$E2E_WINDOW" s
sleep 0.15
xdotool keyup --window "$E2E_WINDOW" s
for _ in $(seq 1 100); do
  dialog=$(dialog_window)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "${dialog:-}" ] || fail "no save dialog appeared"
sleep 1
# Over the game's window, then off it: the part it covered must be drawn again.
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
xdotool windowmove "$dialog" "$((X + 40))" "$((Y + 40))"
sleep 0.8
shot dialog-over
xdotool windowmove "$dialog" 1300 0
sleep 0.8
# Arrows at the game while the dialog is open.
xdotool key --window "$E2E_WINDOW" --delay 60 Right Right Down
sleep 0.5
window_shot during
[ "$(differing before during)" = 0 ] || fail "the uncovered window was not repainted ($(differing before during) pixels differ)"

xdotool windowmove "$dialog" 100 100
sleep 0.3
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Escape  # Cancel
for _ in $(seq 1 100); do
  [ -z "$(dialog_window)" ] && break
  sleep 0.1
done
[ -z "$(dialog_window)" ] || fail "the dialog stayed open"
sleep 0.8
window_shot after
[ "$(differing before after)" = 0 ] || fail "keys pressed during the dialog ran after it ($(differing before after) pixels differ)"

xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press Escape
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: the window repaints under an open dialog and drops the keys pressed meanwhile"
