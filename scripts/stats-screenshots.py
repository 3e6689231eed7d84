#!/usr/bin/env python3
"""Captures the statistics dialog and the experience award into docs/screenshots/ through the
headless driver: the dialog after a series of one-card deals won and lost (with its chart of the
last results), the same in landscape, the award's stars flying into the level bar, and the bar
just after a level-up.
Usage: scripts/stats-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")


def run(name, commands, options=()):
    path = os.path.join(OUT, name + ".png")
    commands = [{"cmd": "until", "state": "Playing", "timeout": 10}] + commands + [{"cmd": "screenshot", "path": path}]
    shots.drive(BINARY, name, path, commands, options)


def series():
    """Fourteen one-card deals: the stock turned through and its empty place tapped (which counts
    the deal as played and starts the clock), some time played, then won (through the developer
    panel) or lost; every third one lost."""
    commands = []
    for i in range(14):
        commands.append({"cmd": "deal", "mode": "RandomMode", "draw": 1})
        commands += [{"cmd": "press", "button": "stock"}] * 25
        commands.append({"cmd": "wait", "seconds": 60 + (i * 37) % 150})
        if i % 3 == 2:
            commands.append({"cmd": "stats", "settle": "loss"})
        else:
            commands += [{"cmd": "testpanel", "action": "Win now"}, {"cmd": "wait", "seconds": 1},
                         {"cmd": "stats", "settle": "win"}, {"cmd": "wait", "seconds": 5}]
    # The last win notice goes, so the dialog is seen over the table.
    commands += [{"cmd": "deal", "mode": "RandomMode", "draw": 1}, {"cmd": "stats", "show": True}]
    return commands


def award(seconds):
    return [{"cmd": "setprefs", "values": {"CurentLevel": 6, "CurrentExp": 300}},
            {"cmd": "deal", "mode": "RandomMode", "draw": 1},
            {"cmd": "testpanel", "action": "Win now"}, {"cmd": "wait", "seconds": 1},
            {"cmd": "stats", "settle": "win"}, {"cmd": "wait", "seconds": seconds}]


os.makedirs(OUT, exist_ok=True)
run("statistics", series())
run("statistics-landscape", series(), ["--landscape"])
run("level-award", award(2.2))
run("level-up", award(3.6))
