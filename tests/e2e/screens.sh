#!/usr/bin/env bash
# Every screen a player sees, at scale 1 and 2, from the real binary: title, options, a play
# board, the clear banner (through the editor's test play) and the game-over screen (through
# the hall, giving a stage up until no lives are left). The stages are this test's own: it
# puts them into the copy of data1.dat it runs with.
source "$(dirname "$0")/lib.sh"

# Stage 0 (the editor's) and stage 1: two monsters pacing a shelf, two jewels on the floor.
python3 - "$E2E_DIR/Dat/data1.dat" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().split(b"\r\n")
stage = [
    "B             B", "B             B", "B             B", "B             B",
    "B             B", "B  E       E  B", "BBBBBBBBBBBBBBB", "B             B",
    "B             B", "B             B", "B P  +  +     B", "BBBBBBBBBBBBBBB",
]
for first in (1, 14):
    lines[first:first + 12] = [row.encode() for row in stage]
open(path, "wb").write(b"\r\n".join(lines))
PY

hold() { xdotool keydown --window "$E2E_WINDOW" "$1"; sleep "${2:-0.15}"; xdotool keyup --window "$E2E_WINDOW" "$1"; sleep 0.3; }

window_shot() {
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_ARTIFACTS/screen-$1.png"
  local colours
  colours=$(convert "$E2E_ARTIFACTS/screen-$1.png" -format '%k' info:)
  [ "$colours" -gt "${2:-8}" ] || fail "screen $1 has only $colours colours"
}

to_scale2() { for _ in 1 2 3 4; do press F2; done; [ "$(window_size)" = "${1:-962x770}" ] || fail "not at scale 2: $(window_size)"; }
to_scale1() { press F2; }

start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
window_shot title-1 50
to_scale2; window_shot title-2 50; to_scale1

press Down Down z                          # OPTION
window_shot options-1; to_scale2; window_shot options-2; to_scale1
press z                                    # back to the title, OPTION still chosen

press Up z                                 # STAGE EDIT
for scale in 1 2; do
  [ "$scale" = 2 ] && to_scale2 962x883
  hold Return
  sleep 0.3
  window_shot "play-$scale" 20
  hold Right 1.5                           # both jewels: the stage is cleared
  sleep 2.5
  window_shot "clear-$scale" 20
  press z
  sleep 0.5
done
to_scale1
press Escape                               # to the title
press Up z                                 # START: the hall, the walker on the landing
sleep 1
window_shot hall-1 20
hold Right 0.1                             # to the first practice circle
sleep 1
press z                                    # enter it
sleep 2.5
for life in $(seq 0 10); do                # give up eleven times: ten lives, then game over
  sleep 0.2
  press z                                  # the intro cut short
  hold Return 0.2                          # given up at once
  press z                                  # and the miss cut short
done
sleep 1
window_shot gameover-1 4
to_scale2 962x770; window_shot gameover-2 4; to_scale1
press Escape Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
echo "ok: title, options, play, clear, hall and game over at scales 1 and 2"
