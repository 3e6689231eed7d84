#!/usr/bin/env python3
"""Captures the missions panel into docs/screenshots/ through the headless driver, in portrait
and in landscape: today's missions after two random wins (one mission to claim, one collected)
and a Vegas win, and the achievements tab with a tier reached.
Usage: scripts/missions-screenshots.py [path/to/klondike] (default build/)."""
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


def played(tab):
    commands = [{"cmd": "setprefs", "values": {"CurentLevel": 3}}]
    for mode in ("RandomMode", "RandomMode", "WiningMode", "VegasMode"):
        commands += [{"cmd": "deal", "mode": mode, "draw": 1}, {"cmd": "testpanel", "action": "Win now"},
                     {"cmd": "wait", "seconds": 7}]
    commands += [{"cmd": "deal", "mode": "RandomMode", "draw": 1}, {"cmd": "hud", "press": "missions"},
                 {"cmd": "wait", "seconds": 1}, {"cmd": "missions", "claim": 1},
                 {"cmd": "press", "button": "dialog:OK"}, {"cmd": "wait", "seconds": 1}]
    if tab:
        commands.append({"cmd": "missions", "tab": 1})
    return commands + [{"cmd": "wait", "seconds": 4}]


os.makedirs(OUT, exist_ok=True)
run("missions-portrait", played(0))
run("missions-landscape", played(0), ["--landscape"])
run("achievements-portrait", played(1))
run("achievements-landscape", played(1), ["--landscape"])
