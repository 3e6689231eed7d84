#!/usr/bin/env python3
"""Plays a won deal headless with the win animation on (full motion) and writes a contact sheet of
its frames to docs/screenshots/win-animation.png (and the fade of reduced animation to
win-animation-reduced.png): one frame every 0.25 s of game time from the moment it starts.
Needs ImageMagick's montage.

Usage: scripts/win-animation-sheet.py [path/to/klondike] (default build/)."""
import json
import os
import subprocess
import sys
import tempfile

from shots import low_tableau

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")
RANKS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
SUITS = ["Clubs", "Hearts", "Diamonds", "Spade"]


def sheet(name, reduced, frames, step):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        commands = [{"cmd": "until", "state": "Playing", "timeout": 10},
                    {"cmd": "setprefs", "values": {"IsWinAnimation": True, "IsReduceAnimation": reduced}},
                    {"cmd": "deal", "deskcode": low_tableau(), "mode": "RandomMode", "draw": 1},
                    {"cmd": "until", "state": "Playing", "timeout": 10}]
        commands += [{"cmd": "tap", "card": RANKS[n // 4] + "_" + SUITS[n % 4]} for n in range(28)]
        commands += [{"cmd": "hud", "press": "autocomplete"},
                     {"cmd": "until", "state": "GameOver", "timeout": 2}]
        # Step until the animation shows in the state, then take the frames.
        for _ in range(200):
            commands += [{"cmd": "wait", "seconds": 1 / 30}, {"cmd": "state"}]
        script = "\n".join(json.dumps(c) for c in commands) + "\n"
        out = subprocess.run([BINARY, "--headless", "--data-dir", data], input=script,
                             capture_output=True, text=True, check=True).stdout.splitlines()
        started = next((i for i, line in enumerate(out)
                        if json.loads(line).get("effects", {}).get("winAnimation")), None)
        if started is None:
            sys.exit(name + ": the win animation never started")
        # Run again up to the start, then shoot the frames.
        commands = commands[:started + 1]
        paths = []
        for k in range(frames):
            path = os.path.join(tmp, "frame%02d.png" % k)
            commands += [{"cmd": "screenshot", "path": path}, {"cmd": "wait", "seconds": step}]
            paths.append(path)
        script = "\n".join(json.dumps(c) for c in commands) + "\n"
        out = subprocess.run([BINARY, "--headless", "--data-dir", data + "2"], input=script,
                             capture_output=True, text=True, check=True).stdout.splitlines()
        for line in out:
            if not json.loads(line).get("ok"):
                sys.exit(name + ": " + line)
        target = os.path.join(OUT, name + ".png")
        labels = []
        for k, path in enumerate(paths):
            labels += ["-label", "%.2f s" % (k * step), path]
        subprocess.run(["montage", *labels, "-tile", "6x", "-geometry", "180x320+4+4", "-background", "#202020",
                        "-fill", "white", target], check=True)
        print(target)


sheet("win-animation", False, 12, 0.25)
sheet("win-animation-reduced", True, 6, 0.1)
