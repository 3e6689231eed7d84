#!/usr/bin/env python3
"""Contact sheets of every screen of the table (the table with its HUD, then each dialog open in
turn) in four layouts: portrait and landscape, right- and left-handed. Each screen is opened once
and turned while open, as a player would turn the phone. Writes
docs/screenshots/layout-sheet-<portrait|landscape>-<right|left>.png. Needs ImageMagick's montage.

Usage: scripts/layout-sheet.py [path/to/klondike] (default build/)."""
import os
import subprocess
import sys
import tempfile

import shots
from shots import blocked

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")
PORTRAIT, LANDSCAPE = (540, 1170), (1170, 540)


def dialog(caption):
    return {"cmd": "press", "button": "dialog:" + caption}


def message(icon, title, text, button):
    return {"cmd": "popup", "open": "message", "icon": icon, "title": title, "text": text, "button": button}


# (name, commands that open it, commands that close it); a new screen adds its line.
SCREENS = [
    ("table", [], []),
    ("modes", [{"cmd": "popup", "open": "modes"}], [dialog("Close")]),
    ("settings", [{"cmd": "settings", "show": True}], [{"cmd": "settings", "show": False}]),
    ("themes", [{"cmd": "theme", "show": True}], [{"cmd": "theme", "show": False}]),
    ("statistics", [{"cmd": "stats", "show": True}], [{"cmd": "stats", "show": False}]),
    ("howtoplay", [{"cmd": "popup", "open": "howtoplay"}], [{"cmd": "key", "key": "back"}]),
    ("rateus", [{"cmd": "popup", "open": "rateus"}], [{"cmd": "key", "key": "back"}]),
    ("yesno", [{"cmd": "popup", "open": "quit"}], [dialog("Cancel")]),
    ("message", [message(2, "Unlock Theme", "Reach level 5 to unlock this theme.", "OK")], [dialog("OK")]),
    ("update", [message(4, "Update!", "The new version is available.\n Please update?", "Yes")], [dialog("Yes")]),
    ("missions", [{"cmd": "missions", "show": True}], [{"cmd": "missions", "show": False}]),
    ("calendar", [{"cmd": "calendar"}], [{"cmd": "calendar", "action": "close"}]),
    ("leaderboard", [{"cmd": "leaderboard", "open": "play"}], [{"cmd": "leaderboard", "close": True}]),
    ("nomoves", [{"cmd": "deal", "deskcode": blocked(), "draw": 1}] + [{"cmd": "press", "button": "stock"}] * 24,
     [dialog("Close")]),
    ("levelmap", [{"cmd": "levelmap"}], [{"cmd": "levelmap", "close": True}]),
    ("win", [{"cmd": "testpanel", "action": "Win now", "show": False}, {"cmd": "wait", "seconds": 12}],
     [dialog("NEW DEAL"), {"cmd": "until", "state": "Playing", "timeout": 10}]),
]


def run(hand, tmp):
    """Shoots every screen in both orientations for one hand; answers {orientation: [paths]}."""
    shots_by = {"portrait": [], "landscape": []}
    commands = [{"cmd": "until", "state": "Playing", "timeout": 10},
                {"cmd": "setprefs", "values": {"RightHanded": 1 if hand == "right" else 0}},
                {"cmd": "newdeal", "mode": "RandomMode"}]
    for name, opening, closing in SCREENS:
        commands.append({"cmd": "resize", "width": PORTRAIT[0], "height": PORTRAIT[1]})
        commands += opening
        commands.append({"cmd": "wait", "seconds": 1})
        for orientation, size in (("portrait", PORTRAIT), ("landscape", LANDSCAPE)):
            path = os.path.join(tmp, "%s-%s-%s.png" % (hand, orientation, name))
            commands += [{"cmd": "resize", "width": size[0], "height": size[1]}, {"cmd": "wait", "seconds": 0.5},
                         {"cmd": "screenshot", "path": path}]
            shots_by[orientation].append((name, path))
        commands.append({"cmd": "resize", "width": PORTRAIT[0], "height": PORTRAIT[1]})
        commands += closing
        commands.append({"cmd": "wait", "seconds": 1})
    shots.drive(BINARY, "layout sheet, " + hand + "-handed", tmp, commands)
    return shots_by


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for hand in ("right", "left"):
            for orientation, taken in run(hand, tmp).items():
                target = os.path.join(OUT, "layout-sheet-%s-%s.png" % (orientation, hand))
                labels = []
                for name, path in taken:
                    labels += ["-label", name, path]
                geometry = "216x468+6+6" if orientation == "portrait" else "390x180+6+6"
                tile = "8x" if orientation == "portrait" else "4x"
                subprocess.run(["montage", *labels, "-tile", tile, "-geometry", geometry, "-background", "#202020",
                                "-fill", "white", target], check=True)
                print(target)


main()
