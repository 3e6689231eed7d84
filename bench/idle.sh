#!/usr/bin/env bash
# What the game costs when nothing moves: starts it in a real window under Xvfb, lets the start-up
# (logo, loading, the deal) finish, then for a measured stretch with no input reports the CPU used
# (utime + stime from /proc/PID/stat, as a share of one core) and the wake-ups per second
# (voluntary context switches of every thread, from /proc/PID/task/*/status: each sleep in the
# loop that ends is one).
#
#   bench/idle.sh [BINARY] [SECONDS]     (defaults: build/klondike, 20)
#
# Needs Xvfb. Sound is off (SDL's dummy audio driver) so no mixer thread wakes.
set -euo pipefail

binary=${1:-build/klondike}
seconds=${2:-20}
settle=${SETTLE_SECONDS:-8}

if ! command -v Xvfb >/dev/null; then
    echo "idle.sh: Xvfb is not installed" >&2
    exit 1
fi

# shellcheck source=bench/xvfb-game.sh
source "$(dirname "$0")/xvfb-game.sh"
start_game idle.sh "$binary"

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
switches() { cat /proc/"$game"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
loop_switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$game/task/$game/status"; }

cpu0=$(cpu); sw0=$(switches); lw0=$(loop_switches); t0=$(date +%s.%N)
sleep "$seconds"
cpu1=$(cpu); sw1=$(switches); lw1=$(loop_switches); t1=$(date +%s.%N)

awk -v c0="$cpu0" -v c1="$cpu1" -v s0="$sw0" -v s1="$sw1" -v l0="$lw0" -v l1="$lw1" -v t0="$t0" -v t1="$t1" \
    -v hz="$ticks" -v bin="$binary" 'BEGIN {
        wall = t1 - t0
        printf "%s: idle for %.1f s: CPU %.2f %% of a core; wake-ups per second: %.1f main thread, %.1f all threads\n",
               bin, wall, 100 * (c1 - c0) / hz / wall, (l1 - l0) / wall, (s1 - s0) / wall
    }'
