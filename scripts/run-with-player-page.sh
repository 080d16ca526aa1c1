#!/usr/bin/env bash
# Runs the program with our player page served on loopback: builds the
# program with VM_PLAYER_HOST=http://127.0.0.1:$PLAYER_PAGE_PORT (default
# port 47380; into build-player-page/, beside the normal build), serves the
# page there and starts the program; the page server stops with it.
#
#   scripts/run-with-player-page.sh             the page loads the real YouTube API (needs the internet)
#   scripts/run-with-player-page.sh --stand-in  the page loads the tests' YouTube stand-in (works offline)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${PLAYER_PAGE_PORT:-47380}
stand_in=false
if [ "${1:-}" = "--stand-in" ]; then
  stand_in=true
  shift
fi

scripts/setup.sh
# Also builds the page itself into player-page/dist/.
VM_PLAYER_HOST="http://127.0.0.1:$port" BUILD_DIR=build-player-page DIST_DIR=build-player-page/dist scripts/build.sh

if $stand_in; then
  node tests/fixtures/player-page-server.mjs "$port" &
else
  node player-page/serve.mjs player-page/dist "$port" &
fi
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { echo "the player page server did not start" >&2; exit 1; }
  sleep 0.1
done
build-player-page/orvello "$@"
