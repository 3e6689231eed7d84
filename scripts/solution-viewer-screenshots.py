#!/usr/bin/env python3
"""Captures the stored-solution viewer stepping a daily deal into
docs/screenshots/solution-viewer-1..4.png through the headless driver: the deal of 7 April 2026
(its first four stored steps start from the tableau piles numbered 0, 6, 4 and 3), the viewer started from the
developer panel, and one picture after each of the first four steps, each step's card lifted and
left lifted.
Usage: scripts/solution-viewer-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")

commands = [{"cmd": "clock", "now": "2026-04-07T09:00:00"},
            {"cmd": "until", "state": "Playing", "timeout": 10},
            {"cmd": "newdeal", "mode": "Daily"},
            {"cmd": "testpanel", "action": "Stored solution"},
            # The first step begins on the viewer's first frame; its card is lifted at once.
            {"cmd": "wait", "seconds": 0.5}]
for step in range(1, 5):
    if step > 1:
        commands.append({"cmd": "wait", "seconds": 2})
    commands.append({"cmd": "screenshot", "path": os.path.join(OUT, "solution-viewer-%d.png" % step)})

shots.drive(BINARY, "solution-viewer", os.path.join(OUT, "solution-viewer-1..4.png"), commands)
