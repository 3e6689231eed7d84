#!/usr/bin/env python3
"""Packs the desktop build's resources tree into the page's data files.

For each image scale (1x, 2x, 3x) two packages: `first-<s>x` holds what the first table needs
(fonts, sounds, deal and text data, the interface, the default face set, back and background)
and is preloaded before the game starts; `later-<s>x` holds the other face sets, backs and
backgrounds, the themes dialog's previews, the daily calendar's art and deals, and the music, and
is fetched once the game runs. Each image goes in at one scale only, the one
the page's screen picks (the engine falls back to another scale when one is missing).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
LATER = re.compile(
    r"^(Skin/BG/BG_[1-9]\d*|Skin/theme_[1-9]\d*/|Skin/CardBack/back_[1-9]|UI/Theme/|UI/Calendar/|UI/Daily/"
    r"|JsonData/Daily/|Music/)")
VARIANT = re.compile(r"^(.*?)(@[23]x)?\.png$")


def pick(files, scale):
    """The files of one scale: every non-image file, and each image at the scale or nearest below."""
    images = {}
    chosen = []
    for f in files:
        m = VARIANT.match(f)
        if not m:
            chosen.append(f)
            continue
        s = int(m.group(2)[1]) if m.group(2) else 1
        images.setdefault(m.group(1), {})[s] = f
    for variants in images.values():
        best = max((s for s in variants if s <= scale), default=min(variants))
        chosen.append(variants[best])
    return sorted(chosen)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    files = []
    for base, _, names in os.walk(a.resources):
        for n in names:
            files.append(os.path.relpath(os.path.join(base, n), a.resources).replace(os.sep, "/"))
    data_dir = os.path.join(a.out, "data")
    os.makedirs(data_dir, exist_ok=True)
    for scale in (1, 2, 3):
        chosen = pick(files, scale)
        for part in ("first", "later"):
            subset = [f for f in chosen if bool(LATER.match(f)) == (part == "later")]
            name = f"{part}-{scale}x"
            stage = os.path.join(a.work, name)
            shutil.rmtree(stage, ignore_errors=True)
            for f in subset:
                dst = os.path.join(stage, f)
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                os.link(os.path.join(a.resources, f), dst) if same_device(a.resources, stage) else shutil.copy(
                    os.path.join(a.resources, f), dst)
            subprocess.run([sys.executable, FILE_PACKAGER, os.path.join(data_dir, name + ".data"),
                            "--preload", stage + "@/resources", "--js-output=" + os.path.join(data_dir, name + ".js"),
                            "--no-node"], check=True, stdout=subprocess.DEVNULL)


def same_device(a, b):
    os.makedirs(b, exist_ok=True)
    return os.stat(a).st_dev == os.stat(b).st_dev


if __name__ == "__main__":
    main()
