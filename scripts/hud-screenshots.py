#!/usr/bin/env python3
"""Captures the HUD's screenshots into docs/screenshots/hud-*.png through the headless driver: a
winning deal a few turns in with the idle hint up, a hint sliding, landscape in daily play, Vegas
with the time mode off and the stock's Vegas mark, the no-moves dialog and the win dialog (once the
level bar has played the win's award).
Usage: scripts/hud-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")
DEAL = [50, 51, 33, 24, 2, 46, 49, 26, 11, 17, 7, 22, 18, 28, 35, 6, 5, 41, 39, 0, 3, 12, 44, 16, 34, 1,
        30, 43, 13, 29, 15, 31, 37, 40, 25, 48, 36, 32, 14, 42, 45, 27, 9, 19, 20, 38, 23, 10, 8, 21, 47, 4]


def number(rank, suit):
    return (rank - 1) * 4 + suit


def low_tableau():
    """Aces to sevens falling in the piles, the rest in the stock in the order they go up."""
    falling, code = list(range(27, -1, -1)), []
    for p in range(7):
        code += falling[:p + 1]
        falling = falling[p + 1:]
    return code + list(range(28, 52))


def blocked():
    """Tops that take nothing over face-down aces, eights and queens; a stock that fits nowhere."""
    c, h, d, s = 0, 1, 2, 3
    piles = [[number(9, c)], [number(1, c), number(9, s)], [number(1, h), number(1, d), number(9, h)],
             [number(1, s), number(8, c), number(8, h), number(9, d)],
             [number(8, d), number(8, s), number(12, c), number(12, h), number(13, c)],
             [number(12, d), number(12, s), number(2, c), number(2, h), number(2, d), number(13, s)],
             [number(2, s), number(3, c), number(3, h), number(3, d), number(3, s), number(4, c), number(13, h)]]
    stock = [number(4, h), number(4, d), number(4, s)] + [number(r, u) for r in (5, 6, 7, 10, 11) for u in range(4)]
    return sum(piles, []) + stock + [number(13, d)]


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
