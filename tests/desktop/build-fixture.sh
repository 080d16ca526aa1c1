#!/usr/bin/env bash
# Builds the fixture program: the product with the catalogue API, the player
# host (also the update host) and the live TV stream pointed at loopback
# fixtures on fixed ports, trusting a throw-away update key (its own front
# end, relinked from the same objects), and the X helpers of the desktop tests.
set -euo pipefail
cd "$(dirname "$0")/../.."

export ORVELLO_FIXTURE_PLAYER_PORT=${ORVELLO_FIXTURE_PLAYER_PORT:-47391}
export ORVELLO_FIXTURE_API_PORT=${ORVELLO_FIXTURE_API_PORT:-47392}
export ORVELLO_FIXTURE_STREAM_PORT=${ORVELLO_FIXTURE_STREAM_PORT:-47393}
# A throw-away minisign key pair for the update tests, made on the first
# run in this build folder; the fixture program trusts its public key.
key=build/update-test-key
if [ ! -f "$key/update.key" ]; then
  mkdir -p "$key"
  minisign -G -W -f -p "$key/update.pub" -s "$key/update.key" >/dev/null
fi
fixture_settings=(
  "VM_API_URL=http://127.0.0.1:$ORVELLO_FIXTURE_API_PORT"
  "VM_PLAYER_HOST=http://127.0.0.1:$ORVELLO_FIXTURE_PLAYER_PORT"
  "VM_UPDATE_PUBKEY=$(base64 -w0 "$key/update.pub")"
  "VM_LIVE_STREAM_URL=http://127.0.0.1:$ORVELLO_FIXTURE_STREAM_PORT/live/index.m3u8"
)

env "${fixture_settings[@]}" npx vite build --logLevel warn --outDir "$PWD/build/dist-fixture"
# Both programs honour --automation here: the tests drive them by WebDriver.
cmake -S . -B build -DORVELLO_AUTOMATION=ON -DORVELLO_FIXTURE_DIST_DIR="$PWD/build/dist-fixture" >/dev/null
cmake --build build --target orvello orvello-fixture display_units
cc -O2 -Wall -o build/xclose tests/desktop/xclose.c -lX11
cc -O2 -Wall -o build/xwmstate tests/desktop/xwmstate.c -lX11
