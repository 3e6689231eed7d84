#!/usr/bin/env python3
"""Quick-play storm soak through the headless driver.

For each seed, one game runs a script of deals; each deal is a storm of random commands sent
with "nowait" a few frames apart (taps on cards, drags to random targets, stock presses, undos,
hints, now and then a restart), the table's state read after every command. Every state must
hold the 52 cards exactly once, face down only in the stock and under a tableau pile's face-up
run; after each deal's storm the table settles and no face-down card may lie on top of a pile.

    scripts/storm-soak.py --binary build-asan/klondike --seeds 20 --deals 10 --commands 200

Prints the deals, commands and card-conservation failures; exits 1 on any failure.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile


def card_name(n):
    ranks = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
    suits = ["Clubs", "Hearts", "Diamonds", "Spade"]
    return ranks[n // 4] + "_" + suits[n % 4]


def storm(seed, deals, commands):
    rnd = random.Random(seed)
    script = [{"cmd": "until", "state": "Playing", "timeout": 10}]
    for _ in range(deals):
        script.append({"cmd": "deal", "mode": "RandomMode", "draw": rnd.choice([1, 3])})
        for _ in range(commands):
            roll = rnd.randrange(100)
            if roll < 30:
                script.append({"cmd": "tap", "card": card_name(rnd.randrange(52)), "nowait": True})
            elif roll < 60:
                to = {"tableau": rnd.randrange(7)} if rnd.randrange(3) else {"foundation": rnd.randrange(4)}
                script.append({"cmd": "drag", "card": card_name(rnd.randrange(52)), "to": to, "nowait": True})
            elif roll < 75:
                script.append({"cmd": "press", "button": "stock", "nowait": True})
            elif roll < 90:
                script.append({"cmd": "hud", "press": "undo"})
            elif roll < 97:
                script.append({"cmd": "hud", "press": "hint"})
            else:
                script.append({"cmd": "deal", "mode": "RandomMode", "draw": rnd.choice([1, 3]), "nowait": True})
                script.append({"cmd": "until", "state": "Playing", "timeout": 10})
            frames = rnd.randrange(5)
            if frames:
                script.append({"cmd": "step", "frames": frames})
            script.append({"cmd": "state"})
        script.append({"cmd": "wait", "seconds": 3})
        script.append({"cmd": "state", "settled": True})
    return script


def fault(state, settled):
    if not isinstance(state, dict) or not isinstance(state.get("tableau"), list):
        return "no table in the answer: %s" % json.dumps(state)[:200]
    seen = set()
    count = 0
    problems = []

    def see(card, where):
        nonlocal count
        count += 1
        if card["n"] in seen:
            problems.append("%s is listed twice (again in %s)" % (card["name"], where))
        seen.add(card["n"])

    for p, pile in enumerate(state["tableau"]):
        up_below = False
        for i, card in enumerate(pile):
            see(card, "tableau %d" % p)
            if not card["up"] and up_below:
                problems.append("%s lies face down on a face-up card in tableau %d" % (card["name"], p))
            if not card["up"] and settled and i == len(pile) - 1:
                problems.append("%s is face down on top of tableau %d on a settled table" % (card["name"], p))
            up_below = up_below or card["up"]
    for f, pile in enumerate(state["foundations"]):
        for card in pile:
            see(card, "foundation %d" % f)
            if not card["up"]:
                problems.append("%s is face down on a foundation" % card["name"])
    for card in state["stock"]:
        see(card, "the stock")
        if card["up"]:
            problems.append("%s is face up in the stock" % card["name"])
    for card in state["waste"]:
        see(card, "the waste")
        if not card["up"]:
            problems.append("%s is face down in the waste" % card["name"])
    if problems:
        return problems[0]
    if count != 52 or seen != set(range(52)):
        return "%d cards in the piles, %d different" % (count, len(seen))
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/klondike")
    parser.add_argument("--seeds", type=int, default=10, help="games, one seed each")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--deals", type=int, default=5, help="deals per game")
    parser.add_argument("--commands", type=int, default=200, help="storm commands per deal")
    parser.add_argument("--timeout", type=float, default=1800, help="seconds one game may take")
    args = parser.parse_args()

    deals = commands = failures = crashes = 0
    for seed in range(args.first_seed, args.first_seed + args.seeds):
        script = storm(seed, args.deals, args.commands)
        with tempfile.TemporaryDirectory() as data:
            path = os.path.join(data, "storm.jsonl")
            with open(path, "w") as out:
                out.write("".join(json.dumps(c) + "\n" for c in script))
            run = subprocess.run([args.binary, "--headless", "--seed", str(seed), "--data-dir",
                                  os.path.join(data, "data"), "--script", path],
                                 capture_output=True, text=True, timeout=args.timeout)
        answers = [json.loads(line) for line in run.stdout.splitlines() if line.strip()]
        if run.returncode != 0 or len(answers) != len(script):
            crashes += 1
            print("seed %d: exit %d after %d of %d answers\n%s" %
                  (seed, run.returncode, len(answers), len(script), run.stderr[-3000:]))
        seed_failures = 0
        for i, (cmd, answer) in enumerate(zip(script, answers)):
            if cmd["cmd"] == "deal":
                deals += 1
            elif cmd["cmd"] != "state":
                commands += 1
            if cmd["cmd"] != "state":
                continue
            problem = fault(answer, cmd.get("settled", False))
            if problem:
                seed_failures += 1
                if seed_failures <= 3:
                    print("seed %d, after %s: %s" % (seed, json.dumps(script[i - 1]), problem))
        failures += seed_failures
        print("seed %d: %d answers, %d conservation failures" % (seed, len(answers), seed_failures), flush=True)
    print("deals %d, commands %d, card-conservation failures %d, crashed or cut runs %d" %
          (deals, commands, failures, crashes))
    return 1 if failures or crashes else 0


if __name__ == "__main__":
    sys.exit(main())
