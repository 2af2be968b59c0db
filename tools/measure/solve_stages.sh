#!/bin/bash
# The solver on every main stage of Dat/data1.dat, as the README's table reports it:
#
#     tools/measure/solve_stages.sh [SIM] [OUT_DIR]
#
# runs 8 solves at a time, each `--threads 2 --max-seconds 30`, over the 100 main stages
# (data1 stages 11..110), then again with `--max-stones` one below each stage's stone quota,
# and prints how many were solved and how many quotas were proved the fewest. Each run's output
# stays in OUT_DIR (solve/N.txt, prove/N.txt). Meant for an otherwise idle machine of 16 cores.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
sim=${1:-$here/build/glimmerdeep-sim}
out=${2:-$(mktemp -d)}
data1=$here/Dat/data1.dat
mkdir -p "$out/solve" "$out/prove"

# The stone quota of data1 stage N: characters 3..5 of its header line (line 13 N + 1).
quota() { sed -n "$(($1 * 13 + 1))p" "$data1" | cut -c3-5 | sed 's/^0*//;s/^$/0/'; }

seq 11 110 | xargs -P 8 -I{} sh -c \
  "'$sim' --solve --threads 2 --max-seconds 30 --data1 '$data1' --stage {} > '$out/solve/{}.txt' 2>/dev/null || true"
for n in $(seq 11 110); do echo "$n $(($(quota "$n") - 1))"; done | xargs -P 8 -L 1 sh -c \
  "'$sim' --solve --threads 2 --max-seconds 30 --max-stones \$1 --data1 '$data1' --stage \$0 > '$out/prove/\$0.txt' 2>/dev/null || true"

solved=$(grep -l '^solved' "$out"/solve/*.txt | wc -l)
proved=$(grep -l '^proved unsolvable with at most' "$out"/prove/*.txt | wc -l)
fewer=$(grep -l '^solved' "$out"/prove/*.txt | wc -l)
echo "main stages solved: $solved of 100"
echo "stone quotas proved the fewest (--max-stones quota - 1): $proved of 100"
echo "stages with a route of fewer stones than the quota: $fewer"
grep -l '^solved' "$out"/prove/*.txt | xargs -r -n1 basename | sed 's/\.txt//' | sort -n | tr '\n' ' '
echo
echo "runs kept in $out"
