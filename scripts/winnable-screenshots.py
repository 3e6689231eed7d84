#!/usr/bin/env python3
"""Captures the winnable mark under the score in its three looks into
docs/screenshots/winnable-*.png through the headless driver: a fresh winning deal ("winnable"),
a check with too small a budget ("checking"), and a Vegas draw-one deal whose whole stock was
turned without a card played ("no longer winnable").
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
