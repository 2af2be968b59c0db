#!/usr/bin/env bash
# The play keys by place and by choice: Q chosen on the key page as a second key for the right
# stone makes a stone, and still does after a restart; on a German layout the key printed Y,
# where English has Z, makes the left stone, and the key printed Z does nothing.
source "$(dirname "$0")/lib.sh"

# Stage 1 with the heroine at column 2, so that both her neighbours are free for a stone.
STAGE1=(
  "17010130"
  "B             B" "B             B" "B             B" "B             B" "B             B"
  "B     H       B" "B     H       B" "B     H       B" "B     H       B" "B     H       B"
  "B P + H  +  + B"
  "BBBBBBBBBBBBBBB"
)
plant_stage1

# One board cell of the window's picture (the drawing area is one pixel in from the edge).
cell() {
  convert "$E2E_ARTIFACTS/$1.png" -crop "32x32+$((32 * $2 + 1))+$((32 * $3 + 1))" +repage \
    "$E2E_DIR/$1-$2-$3.png"
  echo "$E2E_DIR/$1-$2-$3.png"
}
same_cell() {  # picture1 picture2 col row
  local n
  n=$(compare -metric AE "$(cell "$1" "$3" "$4")" "$(cell "$2" "$3" "$4")" null: 2>&1 || true)
  [ "${n%%.*}" -eq 0 ]
}
same_picture() {
  local n
  n=$(compare -metric AE "$E2E_ARTIFACTS/$1.png" "$E2E_ARTIFACTS/$2.png" null: 2>&1 || true)
  [ "${n%%.*}" -eq 0 ]
}
# From the title into stage 1: START, one step right onto its circle unless the hall opens
# there already (after a restart), and in.
into_stage1() {
  press z
  sleep 0.5
  [ "${1:-}" = on-circle ] || press Right
  sleep 0.3
  press z
  wait_for 5 is_black 16 16 || fail "the stage intro did not come"
  wait_for 5 is_lit 16 16 || fail "the stage did not start"
  sleep 0.3
}
# A stone key is read at the next tick: held long enough for one to come.
stone() { hold "$1" 0.3; }

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press Down Down z  # OPTION
press Tab
grab keys-page
press Down Down Down Down Down Right Return  # STONE RIGHT, its second key
grab keys-asking
press x  # X is STONE RIGHT's first key already: refused
press q
grab keys-chosen
press Escape Escape Escape  # the question ends, back to the options, to the title
press Up Up                 # from OPTION to START
settings="$XDG_CONFIG_HOME/glimmerdeep/settings.txt"
tr -d '\r' <"$settings" | grep -qx 'stone-right = X, Q' || fail "Q not kept: $(cat "$settings")"

into_stage1
grab play
stone q
grab play-q
same_cell play play-q 3 10 && fail "Q made no stone to her right"
press BackSpace
grab play-back
same_cell play play-back 3 10 || fail "Backspace did not take the stone back"

setxkbmap -layout de
sleep 0.3
stone z  # printed Z, where English has Y: nothing
grab play-de-z
same_picture play-back play-de-z || fail "the key printed Z did something on a German layout"
stone y  # printed Y, where English has Z: the left stone
grab play-de-y
same_cell play-de-z play-de-y 1 10 && fail "the key at Z's place made no stone on a German layout"
press F1
grab play-de-help
press F1
setxkbmap -layout us
press Escape Escape Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"

start_game  # the choice read back from the settings file
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
into_stage1 on-circle
grab replay
stone q
grab replay-q
same_cell replay replay-q 3 10 && fail "Q made no stone after a restart"
press Escape Escape Escape
wait_exit
echo "ok: a chosen key, kept over a restart; the stone keys by place on a German layout"
