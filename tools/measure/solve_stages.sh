#!/bin/bash
# The solver on every main stage of Dat/data1.dat, as the README's table reports it:
#
#     tools/measure/solve_stages.sh [SIM] [OUT_DIR]
#
# runs 8 solves at a time, each `--threads 2 --max-seconds 30`, over the 100 main stages
# (data1 stages 11..110, or those in STAGES) of Dat/data1.dat (or the file DATA1 names), then again with `--max-stones` one below each
# stage's stone quota, and prints how many were solved and how many quotas were proved the
# fewest. Each run's output stays in OUT_DIR (solve/N.txt, prove/N.txt). Meant for a machine of
# 16 cores with nothing else to do. The stages of an earlier commit, for instance:
#
#     git show 90cffc4:Dat/data1.dat >/tmp/data1.dat
#     DATA1=/tmp/data1.dat tools/measure/solve_stages.sh build-rel/glimmerdeep-sim
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
export sim=${1:-$here/build/glimmerdeep-sim}
export out=${2:-$(mktemp -d)}
export data1=${DATA1:-$here/Dat/data1.dat}
stages=${STAGES:-$(seq 11 110)}
jobs=${JOBS:-8}  # solves at a time; fewer while the machine is shared
mkdir -p "$out/solve" "$out/prove"

# The stone quota of data1 stage N: characters 3..5 of its header line (line 13 N + 1).
quota() { sed -n "$(($1 * 13 + 1))p" "$data1" | cut -c3-5 | sed 's/^0*//;s/^$/0/'; }

# solve_one N [STONES]: one solve, its output into solve/N.txt (or prove/N.txt with STONES).
solve_one() {
  if [ $# -eq 2 ] && [ "$2" -lt 0 ]; then
    echo "proved: a quota of no stones is the fewest there can be" >"$out/prove/$1.txt"
  elif [ $# -eq 2 ]; then
    "$sim" --solve --threads 2 --max-seconds 30 --max-stones "$2" --data1 "$data1" --stage "$1" \
      >"$out/prove/$1.txt" 2>/dev/null || true
  else
    "$sim" --solve --threads 2 --max-seconds 30 --data1 "$data1" --stage "$1" \
      >"$out/solve/$1.txt" 2>/dev/null || true
  fi
}
export -f solve_one

for n in $stages; do echo "$n"; done | xargs -P "$jobs" -n 1 bash -c 'solve_one "$@"' _
for n in $stages; do echo "$n $(($(quota "$n") - 1))"; done |
  xargs -P "$jobs" -n 2 bash -c 'solve_one "$@"' _

count() { grep -l "$1" "$out/$2"/*.txt 2>/dev/null | wc -l; }
echo "main stages solved: $(count '^solved' solve) of $(echo $stages | wc -w)"
echo "stone quotas proved the fewest (--max-stones quota - 1, or a quota of 0): $(count '^proved' prove)"
echo -n "stages with a route of fewer stones than the quota:"
for f in $(grep -l '^solved' "$out"/prove/*.txt 2>/dev/null); do echo -n " $(basename "$f" .txt)"; done
echo
echo "runs kept in $out"
