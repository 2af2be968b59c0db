#!/usr/bin/env bash
# F1 opens the help over the title and over a play and any key closes it, leaving the screen
# as it was and the play where it stood; F11 makes the window the size of the screen and back,
# and the choice is kept in the settings file.
source "$(dirname "$0")/lib.sh"

plant_stage1
start_window_manager
start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true

# How many pixels differ between two pictures of the window; on the title only above its
# pulsing prompt, which is the same whenever nothing moved.
differing() {
  local height=386
  [ "${3:-}" = title ] && height=320
  convert "$E2E_ARTIFACTS/$1.png" -crop "482x$height+0+0" +repage "$E2E_DIR/a.png"
  convert "$E2E_ARTIFACTS/$2.png" -crop "482x$height+0+0" +repage "$E2E_DIR/b.png"
  local n
  n=$(compare -metric AE "$E2E_DIR/a.png" "$E2E_DIR/b.png" null: 2>&1 || true)
  echo "${n%%.*}"
}
size_is() { [ "$(window_size)" = "$1" ]; }
mean() { convert "$E2E_ARTIFACTS/$1.png" -colorspace Gray -format '%[fx:int(255*mean)]' info:; }

grab title
press F1
grab title-help
[ "$(differing title title-help title)" -gt 20000 ] || fail "F1 drew no help over the title"
[ "$(mean title-help)" -lt "$(mean title)" ] || fail "the title is not dimmed under the help"
press Escape  # closes the help; the game goes on
kill -0 "$E2E_PID" 2>/dev/null || fail "Esc under the help closed the game"
grab title-closed
[ "$(differing title title-closed title)" -eq 0 ] || fail "the title did not come back as it was"

press z  # START
sleep 0.5
press Right
sleep 0.3
press z
wait_for 5 is_black 16 16 || fail "the stage intro did not come"
wait_for 5 is_lit 16 16 || fail "the stage did not start"
sleep 0.3
grab play
press F1
grab play-help
[ "$(differing play play-help)" -gt 20000 ] || fail "F1 drew no help over the play"
sleep 1.5
press Right  # closes the help and goes no further: she stays where she stood
sleep 0.5
grab play-closed
[ "$(differing play play-closed)" -eq 0 ] || fail "the play moved under the help or after it"
hold Right 0.5  # the play goes on: she walks
grab play-walked
[ "$(differing play play-walked)" -gt 0 ] || fail "the play did not go on after the help"

screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
press F11
wait_for 5 size_is "$screen" || fail "F11 made the window $(window_size), not $screen"
sleep 0.3
shot play-fullscreen
press F1
shot play-fullscreen-help
press F1
press F11
wait_for 5 size_is "482x386" || fail "F11 again left the window at $(window_size)"
grep -q '^fullscreen = no' "$XDG_CONFIG_HOME/glimmerdeep/settings.txt" ||
  fail "the settings file does not hold the window: $(cat "$XDG_CONFIG_HOME/glimmerdeep/settings.txt")"
press alt+Return  # Alt+Enter is the same switch, and never Enter (which would give up)
wait_for 5 size_is "$screen" || fail "Alt+Enter made the window $(window_size)"
grep -q '^fullscreen = yes' "$XDG_CONFIG_HOME/glimmerdeep/settings.txt" || fail "fullscreen not kept"
press alt+Return
wait_for 5 size_is "482x386" || fail "Alt+Enter again left the window at $(window_size)"
grab play-window-again
[ "$(differing play-walked play-window-again)" -eq 0 ] || fail "Alt+Enter reached the play"

press Escape  # to the hall
press Escape  # to the title
press Escape  # and out
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: help on the title and in play, F11 and Alt+Enter to the screen's size and back"
