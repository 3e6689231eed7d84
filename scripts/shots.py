"""What the screenshot scripts share: run one headless game on a list of driver commands, in a
fresh data folder, and stop with the command that was refused."""
import json
import subprocess
import sys
import tempfile


def drive(binary, name, path, commands, options=(), prepare=None):
    """Runs commands (the last one usually writes path) and prints path; prepare(data) may seed
    the data folder first. The win animation is switched off (its own contact sheet shows it), so
    a won deal goes straight to the level bar's award and the win dialog."""
    commands = [{"cmd": "setprefs", "values": {"IsWinAnimation": 0}}] + list(commands)
    script = "\n".join(json.dumps(c) for c in commands) + "\n"
    with tempfile.TemporaryDirectory() as data:
        if prepare:
            prepare(data)
        out = subprocess.run([binary, "--headless", "--data-dir", data, *options], input=script,
                             capture_output=True, text=True, check=True).stdout
    for line, command in zip(out.splitlines(), commands):
        if not json.loads(line).get("ok"):
            sys.exit("%s: %s answered %s" % (name, json.dumps(command), line))
    print(path)


# Deals the picture scripts share (card numbers: (rank - 1) * 4 + suit, clubs, hearts, diamonds, spades).
def number(rank, suit):
    return (rank - 1) * 4 + suit


def low_tableau():
    """Aces to sevens falling in the piles, the rest in the stock in the order they go up."""
    falling, code = list(range(27, -1, -1)), []
    for p in range(7):
        code += falling[:p + 1]
        falling = falling[p + 1:]
    return code + list(range(28, 52))


def blocked():
    """Tops that take nothing over face-down aces, eights and queens; a stock that fits nowhere."""
    c, h, d, s = 0, 1, 2, 3
    piles = [[number(9, c)], [number(1, c), number(9, s)], [number(1, h), number(1, d), number(9, h)],
             [number(1, s), number(8, c), number(8, h), number(9, d)],
             [number(8, d), number(8, s), number(12, c), number(12, h), number(13, c)],
             [number(12, d), number(12, s), number(2, c), number(2, h), number(2, d), number(13, s)],
             [number(2, s), number(3, c), number(3, h), number(3, d), number(3, s), number(4, c), number(13, h)]]
    stock = [number(4, h), number(4, d), number(4, s)] + [number(r, u) for r in (5, 6, 7, 10, 11) for u in range(4)]
    return sum(piles, []) + stock + [number(13, d)]
