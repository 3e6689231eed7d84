#!/bin/bash
# Measures two builds of the solver side by side on the same random deals: for each chunk of seeds
# the two solver_bench programs run at the same time, one process (one core) each, so that the
# load of a shared machine falls on both alike; then compare.py sums the per-deal lines up.
#
#   bench/solver/compare.sh OLD_SOLVER_BENCH NEW_SOLVER_BENCH DRAW FIRST_SEED DEALS [CHUNK] [OUT_DIR]
#
# e.g. an old build from another commit:  git archive main | tar -x -C /tmp/solver-old, built there;
#   bench/solver/compare.sh /tmp/solver-old/build/bench/solver_bench build/bench/solver_bench 3 1000001 2000
# Default budget (the library's state budget, no time limit), no shortening. Extra solver_bench
# options go in BENCH_ARGS, e.g. BENCH_ARGS=--cpu-time to compare processor times (both builds need
# a solver_bench that knows the option).
set -eu
old=$1 new=$2 draw=$3 first=$4 deals=$5 chunk=${6:-100} out=${7:-/tmp/solver-compare}
mkdir -p "$out"
: >"$out/old-d$draw.txt"
: >"$out/new-d$draw.txt"
for ((s = first; s < first + deals; s += chunk)); do
    n=$((first + deals - s < chunk ? first + deals - s : chunk))
    "$old" --deals "$n" --first "$s" --draw "$draw" --verbose ${BENCH_ARGS:-} >>"$out/old-d$draw.txt" &
    "$new" --deals "$n" --first "$s" --draw "$draw" --verbose ${BENCH_ARGS:-} >>"$out/new-d$draw.txt" &
    wait
done
python3 "$(dirname "$0")/compare.py" "$out/old-d$draw.txt" "$out/new-d$draw.txt"
