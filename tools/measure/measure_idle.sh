#!/usr/bin/env bash
# Measures the game idling on the title screen under Xvfb: CPU (percent of one core over
# 10 seconds) at scale 1 and 2, and the time from start to the first frame shown.
# Usage: tools/measure/measure_idle.sh build/glimmerdeep
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/first_frame.so" "$here/first_frame.c" -ldl
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display_number <&"$displayfd"
export DISPLAY=":$display_number" SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)
for scale in 0 4; do
  cp "$game" "$work/glimmerdeep"; cp "$(dirname "$game")/glimmerdeep-build-folder" "$work/"
  rm -rf "$work/Dat"; cp -r "$(dirname "$game")/Dat" "$work/Dat"
  [ "${MUSIC:-on}" = off ] && rm -f "$work"/Dat/M*.mid
  # A save file with the chosen scale index (built by the game itself on a first run).
  LD_PRELOAD="$work/first_frame.so" "$work/glimmerdeep" 2>"$work/err" & pid=$!
  sleep 1.5
  if [ "$scale" = 4 ]; then
    win=$(xdotool search --name Glimmerdeep | head -1)
    for _ in 1 2 3 4; do xdotool key --window "$win" F2; sleep 0.2; done
  fi
  sleep 1
  t0=$(awk '{print $14+$15}' /proc/$pid/stat)
  sleep 10
  t1=$(awk '{print $14+$15}' /proc/$pid/stat)
  kill $pid; wait $pid 2>/dev/null || true
  echo "scale index $scale: idle CPU $(echo "scale=2; ($t1-$t0)*100/$hz/10" | bc) % of one core"
  grep 'first frame' "$work/err" || true
done
