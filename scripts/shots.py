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
