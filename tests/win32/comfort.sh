#!/usr/bin/env bash
# What a Windows player has beyond the original, in the Windows program under wine on a private
# X server: F1 shows the help over the title and Esc or F1 takes it away, F11 makes the window
# the screen's size and F11 again gives the window back (Alt+Enter too), and a key chosen on the key page is
# written to the settings file in the player's AppData and read back at the next start.
# usage: comfort.sh GLIMMERDEEP.EXE (WINEPREFIX set). Screenshots as window.sh keeps them.
set -euo pipefail

EXE=$1
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"
[ -n "${WINEPREFIX:-}" ] || fail "no WINEPREFIX"

# The player's roaming AppData of the prefix, where the game keeps its settings.
APPDATA_DIR=$(ls -d "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming" 2>/dev/null ||
  find "$WINEPREFIX/drive_c/users" -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' |
  head -n 1)
[ -d "$APPDATA_DIR" ] || fail "no AppData/Roaming in the wine prefix"
SETTINGS_DIR=$APPDATA_DIR/Glimmerdeep
SETTINGS=$SETTINGS_DIR/settings.txt
rm -rf "$SETTINGS_DIR"
run_cleanup() { rm -rf "$SETTINGS_DIR"; }  # the prefix is shared with the other runs
wine_run "$EXE" e2e-wine-comfort

help_shown() { grab now; [ "$(differing title now)" -gt 20000 ]; }
title_back() { grab now; [ "$(differing title now)" = 0 ]; }
setting() { [ -f "$SETTINGS" ] && tr -d '\r' <"$SETTINGS" | grep -qx "$1"; }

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
press alt+Return  # the same switch (the unit tests see that it is never Enter)
wait_for 10 size_is "$screen" || fail "Alt+Enter made the window $(size), not $screen"
press alt+Return
wait_for 10 size_is 482x386 || fail "Alt+Enter again left the window at $(size)"
wait_for 5 title_back || fail "the title did not come back after Alt+Enter"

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
