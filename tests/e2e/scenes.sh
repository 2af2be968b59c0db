#!/usr/bin/env bash
# From a save with every stage cleared within quota, walks the top floor to each of the four
# scene doors and shoots the scene; then opens a door with a broken data2.dat, which must warn,
# close the game and save the walker on the landing.
source "$(dirname "$0")/lib.sh"
scenes_dir=$(cd "$(dirname "$0")/../../tools/scenes" && pwd)

write_save() { xxd -r -p "$scenes_dir/top_floor_save.hex" > "$E2E_DIR/Dat/Glimdeep.dat"; }

# Pixels of exactly one colour in a shot.
count_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# From the title: START, then up to the corridor, right to door n + 1 and up through it.
open_scene() {
  press z
  sleep 0.6
  press Up
  sleep 0.5
  for _ in $(seq 0 "$1"); do
    press Right
    sleep 0.2
  done
  press Up
  sleep 1.2
}

# The outline colours of each scene's message, as tools/scenes/scenes.txt gives them.
outlines=("#3050C0 #A05010" "#802080 #401060" "#207050 #105030" "#C08020 #6040C0")

write_save
start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
for n in 0 1 2 3; do
  open_scene "$n"
  shot "scene$n"
  found=0
  for colour in ${outlines[$n]}; do
    [ "$(count_colour "$E2E_ARTIFACTS/scene$n.png" "$colour")" -gt 20 ] && found=1
  done
  [ "$found" = 1 ] || fail "scene $n: its message is not on the screen"
  press Escape
  sleep 0.3
done
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"

# A scene file cut short inside scene 0.
head -c 200 "$(dirname "$E2E_GAME")/Dat/data2.dat" > "$E2E_DIR/Dat/data2.dat"
write_save
start_game
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
open_scene 0
for _ in $(seq 1 50); do
  dialog=$(xdotool search --name '^Glimmerdeep$' 2>/dev/null | head -n 1 || true)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "${dialog:-}" ] || fail "no warning for a broken data2.dat"
shot bad-scene-warning
# GTK takes no synthetic key sent to a window; focus the dialog and type into it.
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS after the warning"
# Bytes 22..24 of the save: floor 11, door column 0, hall row 4 (the landing).
position=$(xxd -s 22 -l 3 -p "$E2E_DIR/Dat/Glimdeep.dat")
[ "$position" = "0b0004" ] || fail "saved position is $position"
echo "ok: four scenes shot; a broken data2.dat warns and closes with the walker on the landing"
