#!/usr/bin/env bash
# Measures the game with music on, under Xvfb, SDL's disk audio driver writing to /dev/null
# (the mixer runs in real time as it would on a sound card):
#  - memory: the peak resident size (VmHWM) over the title, the hall and a play, at scale 1
#    and 2, each from a fresh start;
#  - CPU at scale 2, in percent of one core (the title and the bare window in nanoseconds,
#    the rest in ticks): the title idling, against a bare SDL window of the
#    same size woken at the same rate presenting one 64 x 64 region a tick (bare_window.c),
#    then the hall and a play, each over a minute from the key that enters it, the synthesis
#    of its music included; then the same again in the same copy, its music now made before
#    and played from the game's cache of made music.
# Usage: tools/measure/measure.sh [-q] build/glimmerdeep [memory|cpu|all]
#   -q: shorter spans (title 10 s, hall and play 20 s), for a quick look.
# Set SHOTS=DIR to keep a screenshot of each screen measured, MUSIC=off to measure without the
# music files.
set -euo pipefail
quick=0
if [ "${1:-}" = -q ]; then quick=1; shift; fi
game=$(realpath "$1")
what=${2:-all}
here=$(cd "$(dirname "$0")" && pwd)
title_s=30 mode_s=60
[ "$quick" = 1 ] && title_s=10 mode_s=20

work=$(mktemp -d)
pid= bare_pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$bare_pid" ] && kill "$bare_pid" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/bare_window" "$here/bare_window.c" $(pkg-config --cflags --libs sdl2)
exec {displayfd}<> <(:)
# Wide enough for the bare window at the left and the game, centred, beside it.
Xvfb -displayfd "$displayfd" -screen 0 3000x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display_number <&"$displayfd"
export DISPLAY=":$display_number" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
hz=$(getconf CLK_TCK)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Nanoseconds on the processor of every thread the process has now (schedstat): finer than
# the ticks, for the title's short span beside the bare window; a thread that ended is missing.
cpu_ns() {
  local sum=0 t
  for t in /proc/"$1"/task/*; do sum=$((sum + $(cut -d' ' -f1 "$t/schedstat"))); done
  echo "$sum"
}
ns_percent() { echo "scale=2; ($2 - $1) / 10000000 / $3" | bc; }
# The music worker's ticks: the game's threads named as the game but for its main one.
worker_ticks() {
  local sum=0 t
  for t in /proc/"$1"/task/*; do
    [ "${t##*/}" = "$1" ] && continue
    [ "$(cat "$t/comm")" = glimmerdeep ] && sum=$((sum + $(awk '{print $14 + $15}' "$t/stat")))
  done
  echo "$sum"
}
seconds() { echo "scale=2; ($2 - $1) / $hz" | bc; }
percent() { echo "scale=2; ($2 - $1) * 100 / $hz / $3" | bc; }
status_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
mib() { echo "scale=1; $1 / 1024" | bc; }
shot() { [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && import -window root "$SHOTS/$1.png" || true; }

window_of() {
  local w=
  for _ in $(seq 1 100); do
    w=$(xdotool search --pid "$1" --name "$2" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || { echo "no window appeared" >&2; exit 1; }
  echo "$w"
}
press() { xdotool key --window "$win" "$@"; }

# A private copy of the game whose save file holds the given scale index (0 for scale 1,
# 4 for scale 2), made by the game itself: F2 steps the scale, Esc on the title closes it.
prepare() {
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp "$game" "$work/game/glimmerdeep"
  # The build's marker: this copy keeps its save file in its own Dat/.
  cp "$(dirname "$game")/glimmerdeep-build-folder" "$work/game/" 2>/dev/null || true
  cp -r "$(dirname "$game")/Dat" "$work/game/Dat"
  rm -f "$work/game/Dat/Glimdeep.dat" "$work/game/Dat/DemoData.dat"
  rm -rf "$work/game/Dat/Cache"  # no music made before: each piece is synthesised once
  [ "${MUSIC:-on}" = off ] && rm -f "$work"/game/Dat/M*.mid
  "$work/game/glimmerdeep" 2>/dev/null & pid=$!
  win=$(window_of "$pid" Glimmerdeep)
  sleep 0.5
  for _ in $(seq 1 "$1"); do press F2; sleep 0.2; done
  press Escape
  wait "$pid" || true
  pid=
  [ -f "$work/game/Dat/Glimdeep.dat" ] || { echo "no save file was written" >&2; exit 1; }
}

start() {
  "$work/game/glimmerdeep" 2>/dev/null & pid=$!
  win=$(window_of "$pid" Glimmerdeep)
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}

# Title, START into the hall, onto the first practice circle, into its stage.
memory() {
  local index=$1 scale=$2
  [ "${3:-}" = again ] || prepare "$index"
  start
  sleep 4
  local title_rss; title_rss=$(status_kb "$pid" VmRSS)
  shot "memory-$scale-title"
  press z
  sleep 4
  local hall_rss; hall_rss=$(status_kb "$pid" VmRSS)
  shot "memory-$scale-hall"
  press Right
  sleep 1
  press z
  sleep 8
  local play_rss; play_rss=$(status_kb "$pid" VmRSS)
  shot "memory-$scale-play"
  local peak; peak=$(status_kb "$pid" VmHWM)
  stop
  echo "scale $scale${3:+, music made before}: peak resident (VmHWM) $(mib "$peak") MiB;" \
    "resident on the title $(mib "$title_rss"), the hall $(mib "$hall_rss"), in play $(mib "$play_rss") MiB"
}

cpu() {
  [ "${1:-}" = again ] || prepare 4
  # The bare window runs beside the title over the same seconds: both see the same machine.
  "$work/bare_window" 30 & bare_pid=$!
  window_of "$bare_pid" "bare window" >/dev/null
  start
  sleep 4  # the title music is made meanwhile: idling starts after it
  local b0; b0=$(cpu_ns "$bare_pid")
  local t0; t0=$(cpu_ns "$pid")
  sleep "$title_s"
  local title; title=$(ns_percent "$t0" "$(cpu_ns "$pid")" "$title_s")
  local bare; bare=$(ns_percent "$b0" "$(cpu_ns "$bare_pid")" "$title_s")
  kill "$bare_pid"; wait "$bare_pid" 2>/dev/null || true
  shot cpu-title

  t0=$(ticks "$pid")
  local w0; w0=$(worker_ticks "$pid")
  press z
  sleep "$mode_s"
  local hall; hall=$(percent "$t0" "$(ticks "$pid")" "$mode_s")
  local hall_music; hall_music=$(seconds "$w0" "$(worker_ticks "$pid")")
  shot cpu-hall

  press Right
  sleep 1
  t0=$(ticks "$pid")
  w0=$(worker_ticks "$pid")
  press z
  sleep "$mode_s"
  local play; play=$(percent "$t0" "$(ticks "$pid")" "$mode_s")
  local play_music; play_music=$(seconds "$w0" "$(worker_ticks "$pid")")
  shot cpu-play
  local peak; peak=$(status_kb "$pid" VmHWM)
  stop

  local made="synthesised in the run"
  [ "${1:-}" = again ] && made="made in the run before, played from the cache"
  echo "scale 2, CPU in % of one core (load average $(cut -d' ' -f1-3 /proc/loadavg)), music $made:"
  echo "  bare SDL window, 30 ms ticks, one 64 x 64 region a tick: $bare (over the same $title_s s)"
  echo "  title idling:                                          $title (over $title_s s)," \
    "$(echo "scale=2; $title / $bare" | bc 2>/dev/null || echo '?') times the bare window"
  echo "  hall, from START:                                      $hall (over $mode_s s)," \
    "of which making its music $hall_music s"
  echo "  play (practice stage 1), from entering it:             $play (over $mode_s s)," \
    "of which making its music $play_music s"
  echo "  peak resident over the run: $(mib "$peak") MiB"
}

echo "$(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; $(basename "$game") from $(dirname "$game")"
case "$what" in
  memory) memory 0 1; memory 4 2; memory 4 2 again ;;
  cpu) cpu; cpu again ;;
  all) memory 0 1; memory 4 2; memory 4 2 again; cpu; cpu again ;;
  *) echo "what to measure: memory, cpu or all" >&2; exit 2 ;;
esac
