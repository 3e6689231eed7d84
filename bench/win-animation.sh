#!/usr/bin/env bash
# The win animation's cost per frame in the headless host (game logic and tweens; the headless
# host draws only for a screenshot, so drawing is not in it): the
# game is played to a win, then 192 frames (3.2 s) are stepped through the animation and, in a
# second run with the win animation off, the same frames over the still table after the win.
# Prints the wall time per frame of each, the median of RUNS runs (default 3).
# Usage: bench/win-animation.sh [path/to/klondike]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../build/klondike}"
runs="${RUNS:-3}"
python3 - "$bin" "$runs" <<'PY'
import json, statistics, subprocess, sys, tempfile, time
binary, runs = sys.argv[1], int(sys.argv[2])
R = ["1","2","3","4","5","6","7","8","9","10","J","Q","K"]; S = ["Clubs","Hearts","Diamonds","Spade"]
code, n = [], 27
for p in range(7):
    for _ in range(p + 1):
        code.append(n); n -= 1
code += list(range(28, 52))
def script(animation, frames):
    c = [{"cmd":"until","state":"Playing","timeout":10},
         {"cmd":"setprefs","values":{"IsWinAnimation":animation,"IsReduceAnimation":False}},
         {"cmd":"deal","deskcode":code,"mode":"RandomMode","draw":1},
         {"cmd":"until","state":"Playing","timeout":10}]
    c += [{"cmd":"tap","card":R[i//4]+"_"+S[i%4]} for i in range(28)]
    c += [{"cmd":"hud","press":"autocomplete"},{"cmd":"until","state":"GameOver","timeout":2},
          {"cmd":"wait","seconds":5.0}]
    c += [{"cmd":"step","frames":frames}]
    return "\n".join(json.dumps(x) for x in c) + "\n"
def run(animation, frames):
    with tempfile.TemporaryDirectory() as d:
        t = time.perf_counter()
        subprocess.run([binary, "--headless", "--data-dir", d], input=script(animation, frames),
                       capture_output=True, text=True, check=True)
        return time.perf_counter() - t
for animation in (True, False):
    per = []
    for _ in range(runs):
        base = run(animation, 0)
        full = run(animation, 192)
        per.append((full - base) / 192 * 1000)
    print("%s: %.3f ms per frame (median of %d)" % ("win animation" if animation else "still table after the win",
                                                     statistics.median(per), runs))
PY
