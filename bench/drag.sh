#!/usr/bin/env bash
# What drawing costs in the window: starts the game in a real 540x960 window under Xvfb with
# Mesa's software GL (llvmpipe), lets the deal finish, then reports the CPU used (utime + stime
# from /proc/PID/stat, as a share of one core) over two measured stretches:
#   drag   the left pile's top card held and moved in a circle by xdotool, a step every 1/60 s
#   clock  after the card is let go and has slid back, nothing touched while the deal's clock runs
#
#   bench/drag.sh [BINARY] [DRAG_SECONDS] [CLOCK_SECONDS]     (defaults: build/klondike, 5, 10)
#
# Needs Xvfb and xdotool. Sound is off (SDL's dummy audio driver).
set -euo pipefail

binary=${1:-build/klondike}
drag_seconds=${2:-5}
clock_seconds=${3:-10}
settle=${SETTLE_SECONDS:-8}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "drag.sh: $tool is not installed" >&2; exit 1; }
done

# shellcheck source=bench/xvfb-game.sh
source "$(dirname "$0")/xvfb-game.sh"
LIBGL_ALWAYS_SOFTWARE=1 start_game drag.sh "$binary" +extension GLX
window=$(xdotool search --sync --pid "$game" | head -1)

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
report() {  # name cpu0 cpu1 t0 t1
    awk -v name="$1" -v c0="$2" -v c1="$3" -v t0="$4" -v t1="$5" -v hz="$ticks" -v bin="$binary" 'BEGIN {
        wall = t1 - t0
        printf "%s: %s for %.1f s: CPU %.2f %% of a core\n", bin, name, wall, 100 * (c1 - c0) / hz / wall
    }'
}

# The left pile's only card, near the top left of the table (portrait 540x960).
x0=40
y0=240
xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
sleep 0.2
cpu0=$(cpu); t0=$(date +%s.%N)
# One xdotool run for the whole drag (a process per step could not keep up with 60 a second).
steps=$(awk -v s="$drag_seconds" 'BEGIN {print int(s * 60)}')
chain=$(awk -v n="$steps" -v w="$window" 'BEGIN {
    for (i = 0; i < n; ++i)
        printf "mousemove --window %s %d %d sleep 0.0167 ", w, 270 + 120 * cos(i / 30.0), 520 + 120 * sin(i / 30.0)
}')
# shellcheck disable=SC2086
xdotool $chain
cpu1=$(cpu); t1=$(date +%s.%N)
report "dragging a card ($steps finger steps)" "$cpu0" "$cpu1" "$t0" "$t1"

xdotool mouseup 1
sleep 2
cpu0=$(cpu); t0=$(date +%s.%N)
sleep "$clock_seconds"
cpu1=$(cpu); t1=$(date +%s.%N)
report "the clock running" "$cpu0" "$cpu1" "$t0" "$t1"
