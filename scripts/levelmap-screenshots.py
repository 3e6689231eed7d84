#!/usr/bin/env python3
"""Captures the level map into docs/screenshots/ through the headless driver, in portrait and in
landscape: a player at level 30 (levels 1 to 29 played, 30 current, the rest of the page locked),
the map open on the second page.
Usage: scripts/levelmap-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")


def run(name, options=()):
    path = os.path.join(OUT, name + ".png")
    commands = [{"cmd": "setprefs", "values": {"CurrentMap": 30, "LevelChoose": 30}},
                {"cmd": "until", "state": "Playing", "timeout": 10},
                {"cmd": "levelmap"},
                {"cmd": "wait", "seconds": 0.5},
                {"cmd": "screenshot", "path": path}]
    shots.drive(BINARY, name, path, commands, options)


os.makedirs(OUT, exist_ok=True)
run("levelmap-portrait")
run("levelmap-landscape", ["--landscape"])
