#!/usr/bin/env python3
"""Fails when a file under src/ includes a header from a layer above its own.

Run by ./test (registered with ctest as check_layers): python3 scripts/check-layers.py [SRC_DIR]
Includes are by path from src/ ("core/Pile.h"); the first folder names the layer, but
"engine/..." is the engine whatever lies below it. tools/, tests/ and bench/ are not checked.
"""
import os
import re
import sys

# The layers, bottom to top: each folder below src/ and the folders its files may include (a
# folder may always include itself).
LAYERS = {
    "engine": ["engine"],  # knows nothing of cards; engine/sdl is part of it
    "solver": [],  # the standard library alone
    "core": ["engine"],
    "progress": ["core", "engine"],
    "flow": ["progress", "core", "engine", "solver"],  # the winnable check asks the solver
    "ui": ["services", "flow", "progress", "core", "engine", "solver"],  # services sit below the screens
    "modes": ["flow", "progress", "core", "engine", "solver"],
    "services": ["flow", "progress", "core", "engine", "solver"],
    "app": ["*"],  # anything
    "server": ["solver"],  # beside the game: no engine, no SDL
}

# Only these folders may include SDL's headers (<SDL.h>, <SDL2/...>).
SDL_FOLDERS = ["engine/sdl/"]

# The solver stands on the standard library alone; these system headers are allowed in the one
# file each that keeps them behind a portable fallback.
SOLVER_SYSTEM_HEADERS = {"sys/mman.h": ["solver/LargePages.cpp"]}

STD_HEADERS = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
exception execution expected filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory
memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(path):
    """The layer of a path below src/ ("engine/ui/Canvas.h" is engine), or None."""
    first = path.split("/", 1)[0]
    return first if first in LAYERS else None


def check(src):
    problems = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                continue
            allowed = set(LAYERS[own]) | {own}
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, header = m.groups()
                    where = f"src/{rel}:{number}"
                    if kind == "<":
                        if header.startswith("SDL"):
                            if not any(rel.startswith(folder) for folder in SDL_FOLDERS):
                                problems.append(f"{where}: <{header}>: only src/engine/sdl/ includes SDL")
                        elif own == "solver" and header not in STD_HEADERS:
                            if rel not in SOLVER_SYSTEM_HEADERS.get(header, []):
                                problems.append(f"{where}: <{header}>: the solver uses the standard library only")
                        continue
                    target = layer_of(header)
                    if target is None:
                        continue  # not a project folder (a header beside the file, or generated)
                    if target not in allowed and "*" not in allowed:
                        problems.append(f'{where}: "{header}": {own} may not include {target}')
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layer order (see the table in {__file__})")
        return 1
    print("check-layers: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
