#!/usr/bin/env python3
"""Plays seeded random deals through the headless game with the solver's solutions.

For each seed, klondike-solve --seed N finds a winning move list (its WinMove steps); the game is
started headless, the same deal is dealt by its card numbers, and every step is played as a
player would: a stock press, or a drag of the card to its pile or foundation (a tap where the
tap order puts the card there, every other card move, unless --drag-only). After every command
the state must hold all 52 cards exactly once and the step's card must be where the step put it.

Each deal ends as one of:
  won       every card reached the foundations and the game said GameOver
  lost      the solver did not find a win (unsolvable or out of budget): nothing to play
  mismatch  the game's table left the solution (the first differing step is printed)

Usage: scripts/playthrough.py [--build DIR] [--deals N] [--first-seed S] [--draw 1|3|both]
                              [--drag-only] [--verbose]
Exit status: 0 when no deal mismatched, 1 otherwise.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

SUITS = ["Clubs", "Hearts", "Diamonds", "Spade"]
RANKS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


def name(n):
    return RANKS[n // 4] + "_" + SUITS[n % 4]


def rank(n):
    return n // 4 + 1


def red(n):
    return n % 4 in (1, 2)


class Game:
    """The headless game on a pipe: one command line in, one answer line out."""

    def __init__(self, binary, seed):
        self.data = tempfile.TemporaryDirectory(prefix="klondike-playthrough-")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--data-dir", self.data.name, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, cmd):
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game ended after " + json.dumps(cmd))
        return json.loads(line)

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        self.proc.wait(timeout=30)
        self.data.cleanup()


def every_card_once(state):
    count = {}
    for field in ("tableau", "foundations"):
        for pile in state[field]:
            for c in pile:
                count[c["n"]] = count.get(c["n"], 0) + 1
    for field in ("stock", "waste"):
        for c in state[field]:
            count[c["n"]] = count.get(c["n"], 0) + 1
    bad = [f"{name(n)} x{count.get(n, 0)}" for n in range(52) if count.get(n, 0) != 1]
    return None if not bad else "cards not there exactly once: " + ", ".join(bad)


def foundation_for(state, card, preferred):
    f = state["foundations"]
    for i in range(4):
        if f[i] and f[i][-1]["n"] % 4 == card % 4:
            return i
    if 0 <= preferred < 4 and not f[preferred]:
        return preferred
    for i in range(4):
        if not f[i]:
            return i
    return preferred


def tap_target(state, card):
    """Where the game's tap order sends the card: (kind, index) or None."""
    own, single = -1, True
    for p, pile in enumerate(state["tableau"]):
        for i, c in enumerate(pile):
            if c["n"] == card:
                own, single = p, i + 1 == len(pile)
    if single:
        for i, f in enumerate(state["foundations"]):
            top = f[-1]["n"] if f else None
            if (top is None and rank(card) == 1) or (
                    top is not None and top % 4 == card % 4 and rank(top) + 1 == rank(card)):
                return ("foundation", i)
    for p, pile in enumerate(state["tableau"]):
        if p == own:
            continue
        if not pile:
            if rank(card) == 13:
                return ("tableau", p)
        elif pile[-1]["up"] and red(pile[-1]["n"]) != red(card) and rank(pile[-1]["n"]) == rank(card) + 1:
            return ("tableau", p)
    return None


def play_deal(args, seed, draw):
    solve = subprocess.run([os.path.join(args.build, "klondike-solve"), "--seed", str(seed), "--draw", str(draw),
                            "--json"], capture_output=True, text=True)
    result = json.loads(solve.stdout)
    if result.get("verdict") != "solvable":
        return "lost", result.get("verdict", "no verdict")
    steps = result["WinMove"]["_list"]
    texts = result.get("solution", [])
    game = Game(os.path.join(args.build, "klondike"), seed)
    try:
        up = game.send({"cmd": "until", "state": "Playing", "timeout": 10})
        if not up.get("ok"):
            return "mismatch", "the game never started: " + json.dumps(up)
        answer = game.send({"cmd": "deal", "deskcode": result["DeskCode"], "mode": "RandomMode", "draw": draw})
        if not answer.get("ok"):
            return "mismatch", "deal refused: " + json.dumps(answer)
        state = game.send({"cmd": "state"})
        card_moves = 0
        for i, step in enumerate(steps):
            src, dst = step["from"], step["to"]
            label = f"step {i + 1}/{len(steps)} ({texts[i] if i < len(texts) else '?'})"
            if src["status"] in (1, 2):
                cmd = {"cmd": "press", "button": "stock"}
            else:
                card = src["ID"]
                loc = dst["LocationCode"]
                if loc >= 7:
                    to = ("foundation", foundation_for(state, card, loc - 7))
                else:
                    to = ("tableau", loc)
                card_moves += 1
                cmd = {"cmd": "drag", "card": name(card), "to": {to[0]: to[1]}}
                from_pile_or_waste = src["LocationCode"] < 7 or src["LocationCode"] == 11
                if not args.drag_only and card_moves % 2 == 0 and from_pile_or_waste:
                    if tap_target(state, card) == to:
                        cmd = {"cmd": "tap", "card": name(card)}
            answer = game.send(cmd)
            if not answer.get("ok"):
                return "mismatch", f"{label}: {json.dumps(cmd)} answered {json.dumps(answer)}"
            if src["status"] == 2:
                game.send({"cmd": "wait", "seconds": 0.3})  # the stock's guard after a recycle
            state = game.send({"cmd": "state"})
            problem = every_card_once(state)
            if problem:
                return "mismatch", f"{label}: {json.dumps(cmd)}: {problem}"
            if src["status"] == 1:
                if not state["waste"] or state["waste"][-1]["n"] != src["ID"]:
                    top = name(state["waste"][-1]["n"]) if state["waste"] else "nothing"
                    return "mismatch", f"{label}: the waste shows {top}, not {name(src['ID'])}"
            elif src["status"] == 2:
                if state["waste"]:
                    return "mismatch", f"{label}: the waste still holds {len(state['waste'])} cards"
            else:
                kind, index = ("foundations", to[1]) if to[0] == "foundation" else ("tableau", to[1])
                if all(c["n"] != src["ID"] for c in state[kind][index]):
                    return "mismatch", f"{label}: {json.dumps(cmd)} left {name(src['ID'])} off {kind} {index}"
        for _ in range(40):
            if state["state"] == "GameOver" and sum(len(f) for f in state["foundations"]) == 52:
                break
            game.send({"cmd": "wait", "seconds": 0.25})
            state = game.send({"cmd": "state"})
        up = sum(len(f) for f in state["foundations"])
        if up != 52 or state["state"] != "GameOver":
            return "mismatch", f"after the last step: {up} cards up, state {state['state']}"
        return "won", f"{len(steps)} steps"
    finally:
        game.close()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--deals", type=int, default=20)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--draw", default="both", choices=["1", "3", "both"])
    parser.add_argument("--drag-only", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    for tool in ("klondike", "klondike-solve"):
        if not os.access(os.path.join(args.build, tool), os.X_OK):
            sys.exit(f"no {tool} in {args.build} (build first, or give --build DIR)")
    draws = [1, 3] if args.draw == "both" else [int(args.draw)]
    any_mismatch = False
    for draw in draws:
        counts = {"won": 0, "lost": 0, "mismatch": 0}
        for seed in range(args.first_seed, args.first_seed + args.deals):
            outcome, detail = play_deal(args, seed, draw)
            counts[outcome] += 1
            if outcome == "mismatch" or args.verbose:
                print(f"draw {draw} seed {seed}: {outcome}: {detail}", flush=True)
        any_mismatch = any_mismatch or counts["mismatch"] > 0
        print(f"draw {draw}: {args.deals} deals: {counts['won']} won, {counts['lost']} lost, "
              f"{counts['mismatch']} mismatch", flush=True)
    return 1 if any_mismatch else 0


if __name__ == "__main__":
    sys.exit(main())
