#!/usr/bin/env python3
"""Captures every dialog of the table in portrait and landscape into
docs/screenshots/dialog-<name>-<portrait|landscape>.png through the headless driver: the win
dialog (time bonus), the no-moves dialog, the mode dialog (also on a left-handed table), the
quit question, a message, the reward message, how to play and the rating dialog.
Usage: scripts/dialog-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")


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


def wait(seconds):
    return {"cmd": "wait", "seconds": seconds}


def deal(code, mode="RandomMode"):
    return {"cmd": "deal", "deskcode": code, "mode": mode, "draw": 1}


def popup(what, **fields):
    return dict({"cmd": "popup", "open": what}, **fields)


STOCK = {"cmd": "press", "button": "stock"}
WIN = [deal(low_tableau())] + [{"cmd": "tap", "card": n} for n in
                               ["%s_%s" % (r, s) for r in ("1", "2", "3", "4", "5", "6", "7")
                                for s in ("Clubs", "Hearts", "Diamonds", "Spade")]] + [
    {"cmd": "hud", "press": "autocomplete"}, {"cmd": "until", "state": "GameOver", "timeout": 2}, wait(12)]

DIALOGS = {
    "win": WIN,
    "no-moves": [deal(blocked())] + [STOCK] * 24 + [wait(1)],
    "modes": [{"cmd": "hud", "press": "play"}],
    "quit": [{"cmd": "key", "key": "back"}],
    "message": [popup("message", title="Notice!", icon=0, button="Close",
                      text="Change the mode, the level of difficulty may change. This deal won't be recorded!")],
    "gift": [popup("gift", exp=120)],
    "howtoplay": [popup("howtoplay")],
    "rateus": [popup("rateus")],
}


def run(name, commands, options=(), before=()):
    path = os.path.join(OUT, "dialog-" + name + ".png")
    commands = (list(before) + [{"cmd": "until", "state": "Playing", "timeout": 10}] + commands + [wait(0.8)]
                + [{"cmd": "screenshot", "path": path}])
    shots.drive(BINARY, name, path, commands, ["--seed", "3", *options])


for dialog, commands in DIALOGS.items():
    run(dialog + "-portrait", commands)
    run(dialog + "-landscape", commands, ["--landscape"])
run("modes-left-handed", DIALOGS["modes"], before=[{"cmd": "setprefs", "values": {"RightHanded": 0}}])
