#!/usr/bin/env bash
# Captures the README's screenshots into docs/screenshots/ through the headless driver: the logo,
# the loading screen with its bar part filled, and the table, each from a fresh player's data.
# Builds first when needed. Usage: scripts/screenshots.sh [--size WxH] (default 540x960).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${KLONDIKE_BUILD_DIR:-build}"
size="540x960"
if [ "${1:-}" = "--size" ] && [ -n "${2:-}" ]; then size="$2"; fi

if [ ! -x "$build_dir/klondike" ] || [ "${KLONDIKE_SKIP_BUILD:-0}" != "1" ]; then
  scripts/build.sh >/dev/null
fi

out="docs/screenshots"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Runs the driver on the commands given on standard input; fails when any answer is not ok.
drive() {
  local answers
  answers="$(SDL_AUDIODRIVER=dummy "$build_dir/klondike" --headless --data-dir "$data" --seed 1 --size "$1" --log-level error)"
  if grep -q '"ok":false' <<<"$answers"; then
    echo "screenshots: the driver refused a command:" >&2
    grep '"ok":false' <<<"$answers" >&2
    exit 1
  fi
}

drive "$size" <<EOC
# The logo, fully faded in.
{"cmd":"wait","seconds":0.8}
{"cmd":"screenshot","path":"$out/logo.png"}
# The loading screen, faded in, its bar partly full.
{"cmd":"until","scene":"LoadingScene","timeout":5}
{"cmd":"wait","seconds":1.15}
{"cmd":"screenshot","path":"$out/loading.png"}
# The table with the first deal laid out, once the loading screen has gone.
{"cmd":"until","state":"Playing","timeout":10}
{"cmd":"wait","seconds":1}
{"cmd":"screenshot","path":"$out/table.png"}
# The developer panel over the table.
{"cmd":"testpanel","show":true}
{"cmd":"step"}
{"cmd":"screenshot","path":"$out/testpanel.png"}
{"cmd":"quit"}
EOC

# The loading screen turned to landscape.
rm -rf "$data"; data="$(mktemp -d)"
drive "$(awk -Fx '{print $2 "x" $1}' <<<"$size")" <<EOC
{"cmd":"until","scene":"LoadingScene","timeout":5}
{"cmd":"wait","seconds":1.15}
{"cmd":"screenshot","path":"$out/loading-landscape.png"}
{"cmd":"quit"}
EOC

ls -1 "$out"/*.png
