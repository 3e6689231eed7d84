#!/usr/bin/env python3
"""Captures the winnable mark under the score in its three looks into
docs/screenshots/winnable-*.png through the headless driver: a fresh winning deal ("winnable"),
a check with too small a budget ("checking"), and a Vegas draw-one deal whose whole stock was
turned without a card played ("no longer winnable"). Then the rewind offer
(docs/screenshots/winnable-rewind-*.png): a Vegas draw-one deal whose only way on is a red ten on
the lone jack of spades, played with the wrong nine on it, so that the turned-through stock leaves
no move: the no-moves dialog offers "Back to the last winnable move" and "Show me the solution";
the same deal with the whole stock turned, in the mode dialog with its rewind button.
Usage: scripts/winnable-screenshots.py [path/to/klondike] (default build/)."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")
DEAL = [50, 51, 33, 24, 2, 46, 49, 26, 11, 17, 7, 22, 18, 28, 35, 6, 5, 41, 39, 0, 3, 12, 44, 16, 34, 1,
        30, 43, 13, 29, 15, 31, 37, 40, 25, 48, 36, 32, 14, 42, 45, 27, 9, 19, 20, 38, 23, 10, 8, 21, 47, 4]


# Tableau piles 1..7 then the stock in turning order: the jack of spades alone on pile 1, the red
# tens 17th and 18th in the stock, the nine of clubs 23rd.
REWIND_DEAL = [43, 0, 35, 1, 2, 33, 3, 28, 29, 34, 30, 31, 44, 45, 48, 46, 47, 4, 5, 6, 51, 7, 8, 9, 10,
               11, 12, 49, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 36, 37, 38, 39,
               40, 41, 42, 32, 50]


def run(name, commands, want):
    path = os.path.join(OUT, "winnable-" + name + ".png")
    commands = ([{"cmd": "until", "state": "Playing", "timeout": 10}] + commands +
                [{"cmd": "winnable", "settle": True}, {"cmd": "wait", "seconds": 0.5},
                 {"cmd": "state"}, {"cmd": "screenshot", "path": path}])
    script = "\n".join(json.dumps(c) for c in commands) + "\n"
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([BINARY, "--headless", "--data-dir", data], input=script,
                             capture_output=True, text=True, check=True).stdout
    answers = [json.loads(line) for line in out.splitlines()]
    for answer, command in zip(answers, commands):
        if not answer.get("ok"):
            sys.exit("%s: %s answered %s" % (name, json.dumps(command), answer))
    verdict = answers[-2]["winnable"]["verdict"]
    if verdict != want:
        sys.exit("%s: the verdict is %s, not %s" % (name, verdict, want))
    print(path)


def prefs(**values):
    return {"cmd": "setprefs", "values": values}


def deal(mode, draw=1):
    return {"cmd": "deal", "deskcode": DEAL, "mode": mode, "draw": draw}


run("yes", [prefs(WinnableCheck=1), deal("RandomMode")], "yes")
run("checking", [prefs(WinnableCheck=1, WinnableCheckStates=1), deal("VegasMode")], "checking")
run("no", [prefs(WinnableCheck=1), deal("VegasMode")] + [{"cmd": "press", "button": "stock"}] * 24, "no")

# The rewind offer: each turn checked to its end, so the last winnable move is known.
STOCK = {"cmd": "press", "button": "stock"}
SETTLE = {"cmd": "winnable", "settle": True}
rewind_deal = {"cmd": "deal", "deskcode": REWIND_DEAL, "mode": "VegasMode", "draw": 1}
wrong = ([prefs(WinnableCheck=1), rewind_deal, SETTLE] + [STOCK, SETTLE] * 17 +
         [{"cmd": "tap", "card": "10_Hearts"}, SETTLE] + [STOCK, SETTLE] * 6 +
         [{"cmd": "tap", "card": "9_Clubs"}, SETTLE, STOCK])
run("rewind-no-moves", wrong, "no")
run("rewind-modes", [prefs(WinnableCheck=1), rewind_deal, SETTLE] + [STOCK, SETTLE] * 24 +
    [{"cmd": "popup", "open": "modes"}], "no")
