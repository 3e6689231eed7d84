#!/usr/bin/env bash
# Captures the README's screenshots into docs/screenshots/ through the headless driver: the logo,
# the loading screen with its bar part filled, the table, and a card halfway through turning
# over, each from a fresh player's data.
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
# The logo scene (it shows for 0.3 s).
{"cmd":"wait","seconds":0.2}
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

# A card turning over: the cards ace to seven in the tableau, each pile with its lowest card on
# top; the aces and twos go up until the right pile's last face-down card is uncovered, and the
# picture is taken halfway through its turn (card and shadow narrowed together).
rm -rf "$data"; data="$(mktemp -d)"
deal="27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0,$(seq -s, 28 51)"
{
  echo '{"cmd":"until","state":"Playing","timeout":10}'
  echo "{\"cmd\":\"deal\",\"deskcode\":[$deal],\"mode\":\"RandomMode\",\"draw\":1}"
  for card in 1_Clubs 1_Hearts 1_Diamonds 1_Spade 2_Clubs; do echo "{\"cmd\":\"tap\",\"card\":\"$card\"}"; done
  echo '{"cmd":"drag","card":"2_Hearts","to":{"foundation":1},"nowait":true}'
  echo '{"cmd":"step","frames":15}'
  echo "{\"cmd\":\"screenshot\",\"path\":\"$out/card-turn.png\"}"
  echo '{"cmd":"quit"}'
} | drive "$size"

# A card held in the middle of a drag: the ascending deal's top card of pile seven, picked up just
# inside its upper-left corner and carried down the table; the finger stays down for the picture,
# so the card is lifted (a little larger, over a deeper shadow) with that corner under the finger.
rm -rf "$data"; data="$(mktemp -d)"
{
  echo '{"cmd":"until","state":"Playing","timeout":10}'
  echo "{\"cmd\":\"deal\",\"deskcode\":[$(seq -s, 0 51)],\"mode\":\"RandomMode\",\"draw\":1}"
  echo '{"cmd":"pointer","type":"down","x":474,"y":296}'
  for step in 1 2 3 4 5 6; do
    echo "{\"cmd\":\"pointer\",\"type\":\"move\",\"x\":$((474 - step * 30)),\"y\":$((296 + step * 55))}"
  done
  echo "{\"cmd\":\"screenshot\",\"path\":\"$out/card-drag.png\"}"
  echo '{"cmd":"pointer","type":"up","x":294,"y":626}'
  echo '{"cmd":"quit"}'
} | drive "$size"

ls -1 "$out"/*.png
