#!/usr/bin/env bash
# From the title into the castle hall, onto the first practice circle, through practice stage 1
# to its clear; the circle turns blue. Closed and started again, the hall opens on the same
# circle and the stage is still cleared.
source "$(dirname "$0")/lib.sh"

plant_stage1

# The white or blue of stage 1's circle (hall column 4, row 10), just below the walker's feet.
CIRCLE_X=133
CIRCLE_Y=344

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press z  # START
grab hall-start
is_white "$CIRCLE_X" "$CIRCLE_Y" || fail "stage 1's circle is not white on a new save: $(colour_at $CIRCLE_X $CIRCLE_Y)"

press Right  # onto the first practice circle
sleep 0.3
grab hall-circle1
# The right half of the band now shows the stage at half size instead of the castle.
right_half() { convert "$E2E_ARTIFACTS/$1.png" -crop 240x192+241+1 +repage "$E2E_DIR/$1-right.png"; }
right_half hall-start
right_half hall-circle1
preview=$(compare -metric AE "$E2E_DIR/hall-start-right.png" "$E2E_DIR/hall-circle1-right.png" null: 2>&1 || true)
[ "${preview%%.*}" -gt 20000 ] || fail "no stage preview on the circle ($preview pixels changed)"

press z  # the spin, then the intro's black screen, then the stage
wait_for 5 is_black 16 16 || fail "the stage intro did not come"
wait_for 5 is_lit 16 16 || fail "the stage did not start"
sleep 0.3
grab play-start

play_stage1
sleep 0.5
grab play-cleared
press z  # skip the clear sequence: back to the hall, where the circle blinks to blue

wait_for 5 is_blue "$CIRCLE_X" "$CIRCLE_Y" || fail "stage 1's circle did not turn blue: $(colour_at $CIRCLE_X $CIRCLE_Y)"
sleep 1.5  # the seal, then the hop
grab hall-cleared
convert "$E2E_ARTIFACTS/hall-cleared.png" -crop 480x192+1+1 +repage "$E2E_DIR/band-before.png"

press Escape  # to the title
press Escape  # closes the window; the save is written
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
[ -f "$E2E_DIR/Dat/Glimdeep.dat" ] || fail "no save file written"

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press z  # START
sleep 0.8
grab hall-restarted
is_blue "$CIRCLE_X" "$CIRCLE_Y" || fail "after a restart stage 1's circle is not blue: $(colour_at $CIRCLE_X $CIRCLE_Y)"
# The band holds the panel and preview of the circle the walker stands on: the same as before.
convert "$E2E_ARTIFACTS/hall-restarted.png" -crop 480x192+1+1 +repage "$E2E_DIR/band-after.png"
differing=$(compare -metric AE "$E2E_DIR/band-before.png" "$E2E_DIR/band-after.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the hall opened elsewhere: $differing pixels of the band differ"

press Escape
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: START, circle 1, stage 1 cleared, circle blue, kept over a restart"
