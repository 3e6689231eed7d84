#!/usr/bin/env python3
"""Captures the themes dialog (the pack page and each tab of the custom page), the settings
screen in portrait and landscape, the table in each face set and in the night theme into
docs/screenshots/ through the headless driver.
Usage: scripts/theme-screenshots.py [path/to/klondike] (default build/)."""
import os
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")


def run(name, commands, options=()):
    path = os.path.join(OUT, name + ".png")
    commands = ([{"cmd": "setprefs", "values": {"CurentLevel": 8}},
                 {"cmd": "until", "state": "Playing", "timeout": 10}, {"cmd": "wait", "seconds": 1}] +
                commands + [{"cmd": "wait", "seconds": 1}, {"cmd": "screenshot", "path": path}])
    shots.drive(BINARY, name, path, commands, options)


def tap(kind, item, claim=False):
    """Taps an item; claim first when it has a level to reach."""
    command = {"cmd": "theme", "tap": {"kind": kind, "id": item}}
    if not claim:
        return [command]
    return [command, {"cmd": "wait", "seconds": 0.6}, {"cmd": "press", "button": "dialog:OK"}, command]


def choose(kind, item, claim=False):
    return [{"cmd": "theme", "show": True}] + tap(kind, item, claim) + [{"cmd": "theme", "show": False}]


os.makedirs(OUT, exist_ok=True)
run("themes-packs", [{"cmd": "theme", "show": True}])
for tab, kind in enumerate(["face", "back", "background"]):
    # The custom page opens on its faces tab; the tab shown cannot be pressed again.
    press = [{"cmd": "press", "caption": ["FACES", "BACKS", "BACKGROUNDS"][tab]}] if tab else []
    run("themes-" + kind + "s", [{"cmd": "theme", "show": True}, {"cmd": "theme", "tap": {"kind": "pack", "id": 0}}] +
        press)
run("settings", [{"cmd": "settings", "show": True}])
run("settings-landscape", [{"cmd": "settings", "show": True}], ["--landscape"])
for face in range(4):
    run("table-face-%d" % face, choose("face", face, claim=face == 3))
run("table-night", [{"cmd": "setprefs", "values": {"CurentLevel": 8, "UnlockItemThemeParkage4": "4"}}] +
    choose("pack", 4))
