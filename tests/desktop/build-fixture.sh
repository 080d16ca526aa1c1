#!/usr/bin/env bash
# Builds the fixture programs into the test build: the product with the
# catalogue API, the player host (also the update host) and the live TV
# stream pointed at loopback fixtures on the ports of fixture-ports.sh,
# trusting a throw-away update key (its own front end, relinked from the
# same objects); the same program as the next version; and the X helpers of
# the desktop tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
[ -f "$TEST_BUILD/CMakeCache.txt" ] || scripts/test-build.sh
# A throw-away minisign key pair for the update tests, made on the first
# run in this build folder; the fixture program trusts its public key.
key=$TEST_BUILD/update-test-key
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

env "${fixture_settings[@]}" npx vite build --logLevel warn --outDir "$PWD/$TEST_BUILD/dist-fixture"
# The release the update tests install: the same front end recorded with
# the next patch version.
rm -rf "$TEST_BUILD/dist-fixture-next"
cp -a "$TEST_BUILD/dist-fixture" "$TEST_BUILD/dist-fixture-next"
node -e '
  const fs = require("node:fs");
  const file = process.argv[1];
  const settings = JSON.parse(fs.readFileSync(file, "utf8"));
  const [major, minor, patch] = settings.version.split(/[.+-]/).map(Number);
  settings.version = `${major}.${minor}.${patch + 1}`;
  fs.writeFileSync(file, JSON.stringify(settings, null, 2) + "\n");
' "$TEST_BUILD/dist-fixture-next/build-settings.json"
cmake -S . -B "$TEST_BUILD" -DORVELLO_FIXTURE_DIST_DIR="$PWD/$TEST_BUILD/dist-fixture" \
  -DORVELLO_FIXTURE_NEXT_DIST_DIR="$PWD/$TEST_BUILD/dist-fixture-next" >/dev/null
cmake --build "$TEST_BUILD" --target orvello orvello-fixture orvello-fixture-next display_units
# The next run takes these ports again while they are free (fixture-ports.sh).
echo "$ORVELLO_FIXTURE_PLAYER_PORT $ORVELLO_FIXTURE_API_PORT $ORVELLO_FIXTURE_STREAM_PORT" >"$TEST_BUILD/fixture-ports"
cc -O2 -Wall -o "$TEST_BUILD/xclose" tests/desktop/xclose.c -lX11
cc -O2 -Wall -o "$TEST_BUILD/xwmstate" tests/desktop/xwmstate.c -lX11
