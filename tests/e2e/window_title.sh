#!/usr/bin/env bash
# Opens the game, checks its caption and title screen, grows it with F2, closes it with Esc.
source "$(dirname "$0")/lib.sh"

start_game
caption=$(xdotool getwindowname "$E2E_WINDOW")
[ "$caption" = "Glimmerdeep ティロの冒険" ] || fail "caption is '$caption'"
[ "$(window_size)" = "482x386" ] || fail "window is $(window_size) at scale 1"
shot title-scale1
# The title is not black: the picture and the menu are drawn.
colours=$(convert "$E2E_ARTIFACTS/title-scale1.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "title screen has only $colours colours"

xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press F2
[ "$(window_size)" = "602x482" ] || fail "window is $(window_size) after F2"
shot title-scale125

press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
[ -f "$E2E_DIR/Dat/Glimdeep.dat" ] || fail "no save file written"
echo "ok: caption, title, F2, Esc"
