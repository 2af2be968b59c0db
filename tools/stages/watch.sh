#!/usr/bin/env bash
# Plays a stage's solution demo in the real game window, as a player would see it.
#
#     tools/stages/watch.sh N [SHOTS_DIR]
#
# Starts build/glimmerdeep on a private copy of Dat/ (the repository's data1.dat, a save with
# every stage open, tests/solutions/NNN.gld as the recording), opens the editor, takes stage N
# through the stage picker and plays the recording back at normal speed (DEMO=file.gld plays
# another recording). With SHOTS_DIR, or
# with no DISPLAY, it runs on its own Xvfb and writes a picture of the window every second
# into SHOTS_DIR and says whether the play ended in a clear; on your own display it leaves the
# window to you.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
stage=${1:?usage: watch.sh N [SHOTS_DIR]}
shots=${2:-}
demo=${DEMO:-$(printf '%s/tests/solutions/%03d.gld' "$root" "$stage")}
[ -f "$demo" ] || { echo "no solution demo $demo" >&2; exit 2; }
bin=${GLIMMERDEEP:-$root/build/glimmerdeep}
[ -x "$bin" ] || { echo "build the game first: make build" >&2; exit 2; }

dir=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
cp "$bin" "$dir/glimmerdeep"
# The build's marker keeps the copy writing in its own Dat/, not in the player's folder.
cp "$(dirname "$bin")/glimmerdeep-build-folder" "$dir/"
cp -r "$root/Dat" "$dir/Dat"
xxd -r -p "$root/tools/scenes/top_floor_save.hex" >"$dir/Dat/Glimdeep.dat"
cp "$demo" "$dir/Dat/DemoData.dat"

if [ -n "$shots" ] || [ -z "${DISPLAY:-}" ]; then
  shots=${shots:-$dir/shots}
  mkdir -p "$shots"
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 10 display_number <&"$displayfd"
  export DISPLAY=":$display_number"
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fi

"$dir/glimmerdeep" &
game=$!
window=
for _ in $(seq 1 100); do
  window=$(xdotool search --name 'Glimmerdeep' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep 0.6
key() { xdotool key --window "$window" --delay 60 "$@"; sleep 0.3; }
size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'; }

key Down z                 # STAGE EDIT
sleep 0.5
editor=$(size)
key g                      # the stage picker, on Lesson 1; arrows wrap within the 110 stages
if [ "$stage" -le 56 ]; then
  for _ in $(seq 2 "$stage"); do xdotool key --window "$window" Down; sleep 0.05; done
else
  for _ in $(seq "$stage" 110); do xdotool key --window "$window" Up; sleep 0.05; done
fi
sleep 0.4
[ -n "$shots" ] && import -window "$window" "$shots/picked.png"
key Return                 # take it into the editor
key p                      # play the recording back
if [ -z "$shots" ]; then
  echo "stage $stage: playing back; close the window when you have seen it"
  wait "$game" || true
  game=
  exit 0
fi
# Until the play is over: back in the editor, or the clear or miss screen standing still.
outcome="ended"
still=0
for second in $(seq 1 120); do
  sleep 1
  shot=$(printf '%s/%03d.png' "$shots" "$second")
  import -window "$window" "$shot"
  [ "$(size)" = "$editor" ] && break
  if [ "$second" -gt 1 ] && [ "$(compare -metric AE "$shot" "$previous" null: 2>&1 || true)" = 0 ]; then
    still=$((still + 1))
    [ "$still" -ge 3 ] && break
  else
    still=0
  fi
  previous=$shot
done
# The clear results ("STONE MAKE", "CLEAR TIME") are outlined in #808020, a colour no tile has.
outlined=$(convert "$previous" -fill black +opaque '#808020' -fill white -opaque '#808020' \
           -format '%[fx:round(mean*w*h)]' info:)
[ "$outlined" -gt 100 ] && outcome="cleared"
echo "stage $stage: $outcome after about $second s; pictures in $shots"
key Escape Escape
