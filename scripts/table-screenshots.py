#!/usr/bin/env python3
"""Captures the table's screenshots into docs/screenshots/ through the headless driver: a deal
played a few moves in, in portrait and landscape, right- and left-handed, the stock's
"Out of flip" message, and a card and a run held under the finger in the middle of a drag. Usage: scripts/table-screenshots.py [path/to/klondike] (default build/)."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")
# A deal in deal-file order that gives a varied table after a few moves.
DEAL = [50, 51, 33, 24, 2, 46, 49, 26, 11, 17, 7, 22, 18, 28, 35, 6, 5, 41, 39, 0, 3, 12, 44, 16, 34, 1,
        30, 43, 13, 29, 15, 31, 37, 40, 25, 48, 36, 32, 14, 42, 45, 27, 9, 19, 20, 38, 23, 10, 8, 21, 47, 4]
RANKS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
SUITS = ["Clubs", "Hearts", "Diamonds", "Spade"]


def name(n):
    return RANKS[n // 4] + "_" + SUITS[n % 4]


def red(n):
    return n % 4 in (1, 2)


class Driver:
    def __init__(self, options):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.p = subprocess.Popen([BINARY, "--headless", "--data-dir", tempfile.mkdtemp(), "--seed", "3",
                                   "--log-level", "error"] + options, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, env=env)

    def __call__(self, command):
        self.p.stdin.write(json.dumps(command) + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            sys.exit("table-screenshots: %s refused: %s" % (command, answer))
        return answer

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def next_move(s):
    """Foundation moves first, then a run that uncovers a card, then the waste; else the stock."""
    t, f, w = s["tableau"], s["foundations"], s["waste"]

    def to_foundation(i, n):
        return (not f[i] and n // 4 == 0) or (f[i] and f[i][-1]["n"] % 4 == n % 4 and f[i][-1]["n"] // 4 + 1 == n // 4)

    def to_tableau(i, n):
        if not t[i] or not t[i][-1]["up"]:
            return n // 4 == 12
        top = t[i][-1]["n"]
        return red(top) != red(n) and top // 4 == n // 4 + 1

    for p in range(7):
        if t[p] and t[p][-1]["up"]:
            for i in range(4):
                if to_foundation(i, t[p][-1]["n"]):
                    return {"cmd": "drag", "card": name(t[p][-1]["n"]), "to": {"foundation": i}}
    for p in range(7):
        for k, c in enumerate(t[p]):
            if c["up"]:
                if k == 0 and c["n"] // 4 == 12:
                    break
                for q in range(7):
                    if q != p and to_tableau(q, c["n"]):
                        return {"cmd": "drag", "card": name(c["n"]), "to": {"tableau": q}}
                break
    if w:
        for q in range(7):
            if to_tableau(q, w[-1]["n"]):
                return {"cmd": "tap", "card": name(w[-1]["n"])}
    return {"cmd": "press", "button": "stock"}


def table(path, right_handed, options):
    drive = Driver(options)
    drive({"cmd": "until", "state": "Playing", "timeout": 10})
    drive({"cmd": "setprefs", "values": {"RightHanded": 1 if right_handed else 0}})
    drive({"cmd": "deal", "deskcode": DEAL, "mode": "RandomMode", "draw": 1})
    for _ in range(14):
        drive(next_move(drive({"cmd": "state"})))
    drive({"cmd": "wait", "seconds": 1})
    drive({"cmd": "screenshot", "path": path})
    drive.close()


def message(path):
    drive = Driver([])
    drive({"cmd": "until", "state": "Playing", "timeout": 10})
    drive({"cmd": "deal", "deskcode": DEAL, "mode": "VegasMode", "draw": 1})
    for _ in range(25):
        drive({"cmd": "press", "button": "stock", "nowait": True})
    drive({"cmd": "wait", "seconds": 1})
    drive({"cmd": "screenshot", "path": path})
    drive.close()


def touch_point(card):
    """Screen pixels just inside a card's upper-left corner on the 540 x 960 screen (48 px a
    world unit), where a finger picks it up."""
    return 270 + (card["x"] - 0.745 + 0.3) * 48, 480 - (card["y"] + 1.045 - 0.3) * 48


def held(path, pick, to):
    """The deal played a few moves in, then the card pick(state) picked up and carried to the
    screen point to, the finger still down (the card lifted, under it)."""
    drive = Driver([])
    drive({"cmd": "until", "state": "Playing", "timeout": 10})
    drive({"cmd": "deal", "deskcode": DEAL, "mode": "RandomMode", "draw": 1})
    for _ in range(14):
        drive(next_move(drive({"cmd": "state"})))
    drive({"cmd": "wait", "seconds": 1})
    x, y = touch_point(pick(drive({"cmd": "state"})))
    drive({"cmd": "pointer", "type": "down", "x": x, "y": y})
    steps = 8
    for i in range(1, steps + 1):
        drive({"cmd": "pointer", "type": "move", "x": x + (to[0] - x) * i / steps, "y": y + (to[1] - y) * i / steps})
    drive({"cmd": "screenshot", "path": path})
    drive({"cmd": "pointer", "type": "up", "x": to[0], "y": to[1]})
    drive.close()


def top_card(s):
    """The face-up top card of the pile with the most cards."""
    pile = max(s["tableau"], key=len)
    return pile[-1]


def longest_run(s):
    """The lowest face-up card of the pile with the most face-up cards (it carries the rest)."""
    pile = max(s["tableau"], key=lambda p: sum(1 for c in p if c["up"]))
    return next(c for c in pile if c["up"])


os.makedirs(OUT, exist_ok=True)
table(os.path.join(OUT, "table-portrait-right.png"), True, [])
table(os.path.join(OUT, "table-portrait-left.png"), False, [])
table(os.path.join(OUT, "table-landscape-right.png"), True, ["--landscape"])
table(os.path.join(OUT, "table-landscape-left.png"), False, ["--landscape"])
message(os.path.join(OUT, "table-message.png"))
held(os.path.join(OUT, "table-drag.png"), top_card, (200, 760))
held(os.path.join(OUT, "table-drag-run.png"), longest_run, (330, 700))
print("table-screenshots: written to docs/screenshots/table-*.png")
