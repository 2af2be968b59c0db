#!/usr/bin/env bash
# The walker is never kept in the middle of a move. Esc during her 150 ms step down through the
# bottom exit used to save HallRow 5, from which no key ever moved her again; now the save holds
# the floor below, where she arrives, and she walks on from there. A save that an older build
# wrote with row 5 or row 0 is mended on loading the same way.
source "$(dirname "$0")/lib.sh"

SAVE="$E2E_DIR/Dat/Glimdeep.dat"
# A save of nothing cleared with the walker at floor, door column and hall row.
write_save() {
  python3 - "$SAVE" "$@" <<'PY'
import sys
path, floor, door, row = sys.argv[1], *map(int, sys.argv[2:])
b = bytearray(32)
b[22], b[23], b[24], b[25] = floor, door, row, 6
s = sum(b[:30])
b[30] = (s % 251) ^ 0x5A
b[31] = ((s >> 8) * 37 + (s & 0xFF) * 11 + 0x3C) & 0xFF
open(path, "wb").write(b)
PY
}
position() { xxd -s 22 -l 3 -p "$SAVE"; }

# 1. Esc at once after Down on floor 1's lower corridor, at the gate column.
write_save 1 0 4
start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press z  # START: the hop
sleep 1
xdotool key --window "$E2E_WINDOW" --delay 20 Down Escape
sleep 0.5
press Escape  # closes from the title; the save is written
wait_exit
[ "$(position)" = "000002" ] || fail "after Esc on the way down the save holds $(position), not floor 0's upper corridor"

# She moves from there: Right along the corridor.
start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press z
sleep 1
press Right
sleep 0.6
press Escape
press Escape
wait_exit
[ "$(position)" = "000102" ] || fail "she did not walk on from where she was kept: $(position)"

# 2. Saves an older build wrote: row 5 on floor 2, row 0 on floor 0.
for held in "2 0 5:010002" "0 0 0:010004"; do
  # shellcheck disable=SC2086
  write_save ${held%%:*}
  start_game
  xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
  press z
  sleep 1
  grab "hall-from-${held%%:*}"
  press Escape
  press Escape
  wait_exit
  [ "$(position)" = "${held##*:}" ] || fail "a save of ${held%%:*} loads as $(position), not ${held##*:}"
done
echo "ok: the walker is kept where her move ends, and older saves are mended"
