#!/usr/bin/env bash
# What the win animation costs in the window: starts the game in a real 540x960 window under Xvfb
# with Mesa's software GL (llvmpipe), lets the deal finish, then reports the CPU used (utime +
# stime from /proc/PID/stat, as a share of one core) over three stretches:
#   before  nothing touched while the deal's clock runs
#   win     the developer panel's "Win now" pressed, then the win animation's 3.2 s
#   after   the win dialog open (after the level bar's award): its first seconds with the
#           celebration particles, then nothing moving
#
#   bench/win-window.sh [BINARY] [IDLE_SECONDS]     (defaults: build/klondike, 5)
#
# Needs Xvfb and xdotool. Sound is off (SDL's dummy audio driver).
set -euo pipefail

binary=${1:-build/klondike}
idle_seconds=${2:-5}
settle=${SETTLE_SECONDS:-8}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "win-window.sh: $tool is not installed" >&2; exit 1; }
done

# shellcheck source=bench/xvfb-game.sh
source "$(dirname "$0")/xvfb-game.sh"
LIBGL_ALWAYS_SOFTWARE=1 start_game win-window.sh "$binary" +extension GLX
window=$(xdotool search --sync --pid "$game" | head -1)

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
report() {  # name cpu0 cpu1 t0 t1
    awk -v name="$1" -v c0="$2" -v c1="$3" -v t0="$4" -v t1="$5" -v hz="$ticks" -v bin="$binary" 'BEGIN {
        wall = t1 - t0
        printf "%s: %s for %.1f s: CPU %.2f %% of a core\n", bin, name, wall, 100 * (c1 - c0) / hz / wall
    }'
}
measure() {  # name seconds
    local c0 t0 c1 t1
    c0=$(cpu); t0=$(date +%s.%N)
    sleep "$2"
    c1=$(cpu); t1=$(date +%s.%N)
    report "$1" "$c0" "$c1" "$t0" "$t1"
}

measure "before the win, the clock running" "$idle_seconds"
# The developer panel (F2) and its first action, "Win now", at the top left of its list.
xdotool key --window "$window" F2
sleep 0.5
xdotool mousemove --window "$window" 148 138 click 1
measure "the win animation" 3.2
# The level bar's award, then the win dialog slides in; its celebration particles stop 5 s later.
sleep 6
measure "the win dialog's first seconds (particles)" 4
sleep 2
measure "after the win, the win dialog open, nothing moving" "$idle_seconds"
