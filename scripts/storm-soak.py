#!/usr/bin/env python3
"""Quick-play storm soak through the headless driver.

For each seed, one game plays deals; each deal is a storm of random commands sent with "nowait"
a few frames apart (taps on cards, drags to random targets, stock presses, undos, hints,
autocomplete, the developer panel's turn of the screen and win, now and then a restart), the table's state read after every command and the next command picked from
it (mostly face-up cards a finger can reach), so moves, refused drops and undos of runs happen. Every state must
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
import threading


def card_name(n):
    ranks = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
    suits = ["Clubs", "Hearts", "Diamonds", "Spade"]
    return ranks[n // 4] + "_" + suits[n % 4]


def reachable(state):
    """The face-up cards a finger can reach: every face-up tableau card, the foundations' tops and
    the waste's top."""
    names = [c["name"] for pile in state["tableau"] for c in pile if c["up"]]
    names += [pile[-1]["name"] for pile in state["foundations"] if pile]
    if state["waste"]:
        names.append(state["waste"][-1]["name"])
    return names


def turns(rnd, deals, commands, last_state):
    """Yields the storm's commands a turn at a time; last_state() is the newest state answer."""
    yield [{"cmd": "until", "state": "Playing", "timeout": 10}]
    for _ in range(deals):
        yield [{"cmd": "deal", "mode": "RandomMode", "draw": rnd.choice([1, 3])}, {"cmd": "state"}]
        for _ in range(commands):
            state = last_state()
            names = reachable(state) if state else []

            def some_card():
                if not names or rnd.randrange(10) == 0:
                    return card_name(rnd.randrange(52))
                return rnd.choice(names)

            turn = []
            roll = rnd.randrange(100)
            if roll < 33:
                turn.append({"cmd": "tap", "card": some_card(), "nowait": True})
            elif roll < 68:
                to = {"tableau": rnd.randrange(7)} if rnd.randrange(4) else {"foundation": rnd.randrange(4)}
                turn.append({"cmd": "drag", "card": some_card(), "to": to, "nowait": True})
                # Often undone at once, while the card still slides (forward, or back when refused).
                if rnd.randrange(3) == 0:
                    frames = rnd.randrange(8)
                    if frames:
                        turn.append({"cmd": "step", "frames": frames})
                    turn.append({"cmd": "hud", "press": "undo"})
            elif roll < 80:
                turn.append({"cmd": "press", "button": "stock", "nowait": True})
            elif roll < 94:
                turn.append({"cmd": "hud", "press": "undo"})
            elif roll < 96:
                turn.append({"cmd": "hud", "press": "hint"})
            elif roll < 97:
                turn.append({"cmd": "hud", "press": "autocomplete"})
            elif roll < 98:
                # The developer panel: the screen turned, or (rarely) the deal won on the spot.
                action = "Win now" if rnd.randrange(10) == 0 else "Turn screen"
                turn.append({"cmd": "testpanel", "action": action})
            else:
                turn.append({"cmd": "deal", "mode": "RandomMode", "draw": rnd.choice([1, 3]), "nowait": True})
                # The new deal is read once it is laid out, not half dealt.
                turn.append({"cmd": "until", "state": "Playing", "timeout": 10})
            frames = rnd.randrange(5)
            if frames:
                turn.append({"cmd": "step", "frames": frames})
            turn.append({"cmd": "state"})
            yield turn
        yield [{"cmd": "wait", "seconds": 3}, {"cmd": "state", "settled": True}]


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
    parser.add_argument("--timeout", type=float, default=60, help="seconds a game may take to end once its input closes")
    args = parser.parse_args()

    deals = commands = failures = crashes = 0
    for seed in range(args.first_seed, args.first_seed + args.seeds):
        rnd = random.Random(seed)
        newest = {}
        seed_failures = 0
        answered = 0
        with tempfile.TemporaryDirectory() as data:
            game = subprocess.Popen([args.binary, "--headless", "--seed", str(seed), "--data-dir",
                                     os.path.join(data, "data")],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True, bufsize=1)
            stderr = []
            # The game's log goes to stderr; drained on its own so a full pipe never stalls it.
            drain = threading.Thread(target=lambda: stderr.extend(game.stderr), daemon=True)
            drain.start()
            previous = None
            cut = False
            for turn in turns(rnd, args.deals, args.commands, lambda: newest.get("state")):
                for cmd in turn:
                    try:
                        game.stdin.write(json.dumps(cmd) + "\n")
                        game.stdin.flush()
                        line = game.stdout.readline()
                    except (BrokenPipeError, OSError):
                        line = ""
                    if not line:
                        cut = True
                        break
                    answer = json.loads(line)
                    answered += 1
                    if cmd["cmd"] == "deal":
                        deals += 1
                    if cmd["cmd"] in ("tap", "drag", "press", "hud", "deal"):
                        commands += 1
                    if cmd["cmd"] != "state":
                        previous = cmd
                        continue
                    newest["state"] = answer if isinstance(answer.get("tableau"), list) else None
                    problem = fault(answer, cmd.get("settled", False))
                    if problem:
                        seed_failures += 1
                        if seed_failures <= 3:
                            print("seed %d, after %s: %s" % (seed, json.dumps(previous), problem))
                if cut:
                    break
            try:
                game.stdin.close()
            except OSError:
                pass
            code = game.wait(timeout=args.timeout)
            drain.join(timeout=5)
            if cut or code != 0:
                crashes += 1
                print("seed %d: exit %s after %d answers\n%s" % (seed, code, answered, "".join(stderr)[-3000:]))
        failures += seed_failures
        print("seed %d: %d answers, %d conservation failures; so far deals %d, commands %d, failures %d" %
              (seed, answered, seed_failures, deals, commands, failures), flush=True)
    print("deals %d, commands %d, card-conservation failures %d, crashed or cut runs %d" %
          (deals, commands, failures, crashes))
    return 1 if failures or crashes else 0


if __name__ == "__main__":
    sys.exit(main())
