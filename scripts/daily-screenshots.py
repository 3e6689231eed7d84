#!/usr/bin/env python3
"""Captures the daily calendar's screenshots into docs/screenshots/daily-*.png through the headless
driver, with the clock set to 20 March 2026: the calendar in portrait and landscape with solved
days, a frame of the star sequence of a first win flying into its day's cell, and the trophy of
the month's 10th solved day.
Usage: scripts/daily-screenshots.py [path/to/klondike] (default build/)."""
import json
import os
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")


def store(days):
    """The solved-day store with one winning record for each day of March 2026."""
    return json.dumps({"2026": {"3": {str(d): [{"mapID": "", "isFinish": True, "score": 4200}] for d in days}}})


def start(days):
    return [{"cmd": "until", "state": "Playing", "timeout": 10},
            {"cmd": "clock", "now": "2026-03-20T09:00:00"},
            {"cmd": "setprefs", "values": {"DailyData": store(days)}},
            # The store is read when the table starts.
            {"cmd": "testpanel", "action": "Reload table"},
            {"cmd": "step", "frames": 2},
            {"cmd": "until", "state": "Playing", "timeout": 10}]


def won_today():
    """Today's deal, dealt from the calendar and won at once."""
    return [{"cmd": "calendar"}, {"cmd": "calendar", "action": "play"},
            {"cmd": "until", "state": "Playing", "timeout": 10},
            {"cmd": "testpanel", "action": "Win now"}]


def run(name, commands, options=()):
    path = os.path.join(OUT, "daily-" + name + ".png")
    commands = commands + [{"cmd": "screenshot", "path": path}]
    shots.drive(BINARY, name, path, commands, options)


SOLVED = [1, 2, 3, 5, 6, 9, 10, 12, 13, 16, 17, 18]
run("calendar-portrait", start(SOLVED) + [{"cmd": "calendar"}, {"cmd": "calendar", "action": "day", "day": 12}])
run("calendar-landscape", start(SOLVED) + [{"cmd": "calendar"}, {"cmd": "calendar", "action": "day", "day": 19}],
    ["--landscape"])
# The star on its way into the 20th's cell (the calendar opened 1 s into the sequence).
run("star", start(range(1, 10)) + won_today() + [{"cmd": "until", "state": "GameOver", "timeout": 10},
                                                  {"cmd": "wait", "seconds": 1.75}])
# The 10th solved day of the month: the first trophy on its way to the middle.
run("trophy", start(range(1, 10)) + won_today() + [{"cmd": "until", "state": "GameOver", "timeout": 10},
                                                    {"cmd": "wait", "seconds": 4.4}])
run("trophy-landscape", start(range(1, 10)) + won_today()
    + [{"cmd": "until", "state": "GameOver", "timeout": 10}, {"cmd": "wait", "seconds": 4.4}], ["--landscape"])
