#!/usr/bin/env python3
"""Captures every dialog of the table in portrait and landscape into
docs/screenshots/dialog-<name>-<portrait|landscape>.png through the headless driver: the win
dialog (time bonus), the no-moves dialog, the mode dialog (also on a left-handed table), the
quit question, a message, the reward message, how to play and the rating dialog.
Usage: scripts/dialog-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots
from shots import low_tableau, blocked

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")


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
