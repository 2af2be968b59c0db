#!/usr/bin/env bash
# The whole way a player goes: the title at every scale, the options changed, START, the hall,
# practice stage 1 played to a clear, the circle turning blue, back to the title, EXIT from the
# menu; a restart that finds the progress and the options kept; the editor opened, a test play
# recorded and played back, the editor closed. Screenshots of each step are left as artifacts.
source "$(dirname "$0")/lib.sh"

plant_stage1
CIRCLE_X=133
CIRCLE_Y=344
save_file="$E2E_DIR/Dat/Glimdeep.dat"
demo_file="$E2E_DIR/Dat/DemoData.dat"
# The option values alone (the cursor line differs between visits).
options_shot() { grab "$1"; convert "$E2E_ARTIFACTS/$1.png" -crop 180x150+280+100 +repage "$E2E_DIR/$1-items.png"; }

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
grab 01-title
for size in 602x482 722x578 842x674 962x770 482x386; do
  press F2
  [ "$(window_size)" = "$size" ] || fail "F2 gave $(window_size), not $size"
done

press Down Down z                     # OPTION
press Down Down Right                 # BGM off
press Down Right                      # SOUND off
options_shot 02-options-changed
press z                               # back to the title
press Up Up z                         # START
sleep 0.5
grab 03-hall
press Right
sleep 0.3
press z
wait_for 5 is_black 16 16 || fail "the stage intro did not come"
wait_for 5 is_lit 16 16 || fail "the stage did not start"
sleep 0.3
grab 04-play
play_stage1
sleep 0.5
grab 05-cleared
press z
wait_for 5 is_blue "$CIRCLE_X" "$CIRCLE_Y" || fail "the circle did not turn blue"
sleep 1.5
grab 06-hall-cleared
press Escape                          # to the title, START chosen
press Up z                            # EXIT from the menu
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "EXIT ended with status $E2E_STATUS"
[ "$(stat -c %s "$save_file")" = 32 ] || fail "the save file is not 32 bytes"

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
grab 07-restarted
press Down Down z                     # OPTION: as they were left
options_shot 08-options-kept
differing=$(compare -metric AE "$E2E_DIR/02-options-changed-items.png" "$E2E_DIR/08-options-kept-items.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the options were not kept ($differing pixels differ)"
press z                               # title, OPTION chosen
press Up z                            # STAGE EDIT
[ "$(window_size)" = "482x499" ] || fail "the editor's window is $(window_size)"
grab 09-editor
hold r 0.15                           # record a test play of the editor's stage
sleep 0.5
[ "$(window_size)" = "482x386" ] || fail "the recorded test play did not start"
hold Right 1.0
hold Return 0.3                       # give up: the miss returns to the editor
wait_for 5 test "$(window_size)" = "482x499" || true
sleep 2
[ "$(window_size)" = "482x499" ] || fail "the recorded play did not return to the editor"
size=$(stat -c %s "$demo_file" 2>/dev/null || echo 0)
[ "$size" -ge 32 ] && [ $((size % 32)) = 0 ] || fail "DemoData.dat is $size bytes"
hold p 0.15                           # play it back
sleep 0.6
[ "$(window_size)" = "482x386" ] || fail "the playback did not start"
grab 10-playback
sleep 3
[ "$(window_size)" = "482x499" ] || fail "the playback did not end in the editor"
press Escape                          # the editor closes to the title
[ "$(window_size)" = "482x386" ] || fail "the editor did not close"
press Up z                            # START (from STAGE EDIT): the circle is still blue
sleep 0.8
grab 11-hall-again
is_blue "$CIRCLE_X" "$CIRCLE_Y" || fail "stage 1 is no longer cleared"
press Escape Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: scales, options kept, stage cleared and kept, EXIT, editor, demo recorded and played back"
