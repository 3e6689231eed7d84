#!/usr/bin/env bash
# Builds the art into build-art/resources and writes contact sheets of it into docs/screenshots/:
# one sheet per face set, the backs, the backgrounds (with a 1:1 detail strip), the interface art,
# a phone-sized portrait mock table for each face set, and a landscape one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-art}
cmake -S . -B "$build" -G Ninja > /dev/null
cmake --build "$build" --target klondike_art klondike_sounds
"$build/artgen" --contact-sheet --in "$build/resources" --out docs/screenshots
ls -1 docs/screenshots
