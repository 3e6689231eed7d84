#!/usr/bin/env python3
"""Captures the HUD's screenshots into docs/screenshots/hud-*.png through the headless driver: a
winning deal a few turns in with the idle hint up, a hint sliding, landscape in daily play, Vegas
with the time mode off and the stock's Vegas mark, the no-moves dialog and the win dialog (once the
level bar has played the win's award).
Usage: scripts/hud-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots
from shots import low_tableau, blocked

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")
DEAL = [50, 51, 33, 24, 2, 46, 49, 26, 11, 17, 7, 22, 18, 28, 35, 6, 5, 41, 39, 0, 3, 12, 44, 16, 34, 1,
        30, 43, 13, 29, 15, 31, 37, 40, 25, 48, 36, 32, 14, 42, 45, 27, 9, 19, 20, 38, 23, 10, 8, 21, 47, 4]


def run(name, commands, options=()):
    path = os.path.join(OUT, "hud-" + name + ".png")
    commands = [{"cmd": "until", "state": "Playing", "timeout": 10}] + commands + [{"cmd": "screenshot", "path": path}]
    shots.drive(BINARY, name, path, commands, options)


def deal(code, mode, draw=1):
    return {"cmd": "deal", "deskcode": code, "mode": mode, "draw": draw}


STOCK = {"cmd": "press", "button": "stock"}


def wait(seconds):
    return {"cmd": "wait", "seconds": seconds}


run("portrait", [deal(DEAL, "WiningMode"), STOCK, STOCK, STOCK, wait(37)])
run("hint", [deal(low_tableau(), "RandomMode"), {"cmd": "hud", "press": "hint"}, wait(0.45)])
run("landscape", [deal(DEAL, "Daily"), STOCK, STOCK, wait(5)], ["--landscape"])
run("vegas-time-off", [{"cmd": "setprefs", "values": {"TimeMode": False}}, deal(DEAL, "VegasMode")] + [STOCK] * 24
    + [wait(3)])
run("no-move", [deal(blocked(), "RandomMode")] + [STOCK] * 24 + [wait(1)])
run("win", [deal(DEAL, "RandomMode"), STOCK, wait(20), {"cmd": "testpanel", "action": "Win now"}, wait(6)])
