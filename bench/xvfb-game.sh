# Sourced by the window benchmarks (idle.sh, drag.sh): starts an Xvfb display and the game in a
# window on it (seed 1, SDL's dummy audio driver, a fresh data folder), waits $settle seconds
# for the deal and checks the game still runs. Sets $work, $game and DISPLAY; everything it
# started is stopped when the calling script exits. Extra arguments go to Xvfb.
#   start_game NAME BINARY [XVFB OPTIONS...]
start_game() {
    local name=$1 binary=$2
    shift 2
    work=$(mktemp -d)
    local display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    game=""
    trap 'stop_game' EXIT
    sleep 1
    export DISPLAY=$display
    SDL_AUDIODRIVER=dummy "$binary" --data-dir "$work/data" --seed 1 --log-level silent &
    game=$!
    sleep "$settle"
    kill -0 "$game" 2>/dev/null || { echo "$name: the game ended early" >&2; exit 1; }
}

stop_game() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
