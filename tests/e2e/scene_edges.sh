#!/usr/bin/env bash
# Scenes that draw past the window's edge: a message of 99 points, at y 999, the heroine at
# (999, 999). The game used to die of an X error (BadValue in the shared-memory put) with the
# session's progress lost; now each scene shows, Esc leaves it and the game closes normally.
source "$(dirname "$0")/lib.sh"
scenes_dir=$(cd "$(dirname "$0")/../../tools/scenes" && pwd)
shipped="$(dirname "$E2E_GAME")/Dat/data2.dat"

# Scene 0's header: "D4 160096 6130131 14048 ..." (heroine x y, then the message size and y).
variants=("s/ 14048 / 99048 /" "s/ 14048 / 14999 /" "s/ 14048 / 99999 /" "s/^D4 160096 /D4 999999 /")
names=(size99 y999 size99-y999 heroine999)
for i in "${!variants[@]}"; do
  sed "1${variants[$i]}" "$shipped" >"$E2E_DIR/Dat/data2.dat"
  cmp -s "$shipped" "$E2E_DIR/Dat/data2.dat" && fail "${names[$i]}: the scene file did not change"
  xxd -r -p "$scenes_dir/top_floor_save.hex" >"$E2E_DIR/Dat/Glimdeep.dat"
  start_game
  xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
  press z  # START, on the top floor's landing
  sleep 0.6
  press Up
  sleep 0.5
  press Right
  sleep 0.2
  press Up  # through the first scene door
  sleep 2
  kill -0 "$E2E_PID" 2>/dev/null || { wait_exit; fail "${names[$i]}: the game died (status $E2E_STATUS)"; }
  shot "scene-${names[$i]}"
  # Esc leaves the scene for the hall, and the hall for the title, then the game; on a busy
  # machine the hall may still be walking her in when the next Esc comes, so press on.
  for _ in 1 2 3 4 5 6; do
    kill -0 "$E2E_PID" 2>/dev/null || break
    press Escape
    sleep 0.5
  done
  wait_exit
  [ "$E2E_STATUS" = 0 ] || fail "${names[$i]}: exit status $E2E_STATUS"
done
echo "ok: scenes drawing past the window's edge show and close normally"
