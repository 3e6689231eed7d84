#!/usr/bin/env python3
"""Captures the leaderboard screen in both orientations into docs/screenshots/ through the
headless driver: a day's board on the in-process store, filled with eight other players and the
player's own best (merged in from the device's bests), on the score tab and the time tab.
Usage: scripts/leaderboard-screenshots.py [path/to/klondike] (default build/)."""
import os
import sqlite3
import sys

import shots

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "klondike")
OUT = os.path.join(ROOT, "docs", "screenshots")
BOARD = "15_3_2026"
OWN = "LocalPlayer0000000000000000A"
PLAYERS = [("Mia", 9120, 141, 118), ("Noah", 8800, 163, 121), ("Liam", 8340, 187, 125),
           ("Emma", 7905, 210, 131), ("Olivia", 7410, 236, 140), ("Lucas", 6990, 254, 152),
           ("Sofia", 6420, 301, 160), ("Hugo", 5875, 3725, 171)]


def seed(data):
    db = sqlite3.connect(os.path.join(data, "leaderboards.db"))
    db.executescript(
        "CREATE TABLE IF NOT EXISTS account(uid TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS records(ranking TEXT NOT NULL, board TEXT NOT NULL, uid TEXT NOT NULL,"
        " username TEXT NOT NULL, score INTEGER NOT NULL, time REAL NOT NULL, moves INTEGER NOT NULL,"
        " PRIMARY KEY(ranking, board, uid));")
    db.execute("INSERT INTO account(uid) VALUES(?)", (OWN,))
    for i, (name, score, time, moves) in enumerate(PLAYERS):
        for ranking in ("HeighScore", "FewestMove", "BestTime"):
            db.execute("INSERT INTO records VALUES(?, ?, ?, ?, ?, ?, ?)",
                       (ranking, BOARD, "player%02d" % i, name, score, time, moves))
    db.commit()
    db.close()


def run(name, tab, options=()):
    path = os.path.join(OUT, name + ".png")
    commands = [{"cmd": "until", "state": "Playing", "timeout": 10},
                {"cmd": "clock", "now": "2026-03-15T10:00:00"},
                {"cmd": "setprefs", "values": {"HeighScore/" + BOARD: 8410, "FewestMove/" + BOARD: 119,
                                               "BestTime/" + BOARD: 175, "PlayerName": "You"}},
                {"cmd": "leaderboard", "open": "daily"},
                {"cmd": "leaderboard", "tab": tab},
                {"cmd": "wait", "seconds": 1},
                {"cmd": "screenshot", "path": path}]
    shots.drive(BINARY, name, path, commands, options, prepare=seed)


os.makedirs(OUT, exist_ok=True)
run("leaderboard-portrait", "score")
run("leaderboard-landscape", "score", ["--landscape"])
run("leaderboard-time-portrait", "time")
