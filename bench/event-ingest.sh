#!/usr/bin/env bash
# Server ingestion of the game's event upload, on each store: 32 installs posting batches of 100
# lines to klondike-server pinned to 4 CPUs (build/bench/event_ingest), 10 s each after a 2 s
# warm-up. PostgreSQL runs on a throwaway cluster; it is skipped when Debian's postgresql is
# not installed.
#
#   bench/event-ingest.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10)
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
cmake --build "$build" -j3 --target event_ingest >/dev/null
for store in sqlite postgresql; do
    "$build/bench/event_ingest" --store "$store" --clients 32 --seconds "$seconds" || echo "($store failed)"
    echo
done
