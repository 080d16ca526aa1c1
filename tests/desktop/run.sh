#!/usr/bin/env bash
# The real desktop program under a virtual display, driven by
# WebKitWebDriver. Builds the fixture program first: the product with the
# player host pointed at a loopback fixture (its own front end, relinked
# from the same objects).
set -euo pipefail
cd "$(dirname "$0")/../.."

export ORVELLO_FIXTURE_PLAYER_PORT=${ORVELLO_FIXTURE_PLAYER_PORT:-47391}
fixture_settings="VM_PLAYER_HOST=http://127.0.0.1:$ORVELLO_FIXTURE_PLAYER_PORT"

VM_PLAYER_HOST="http://127.0.0.1:$ORVELLO_FIXTURE_PLAYER_PORT" \
  npx vite build --logLevel warn --outDir "$PWD/build/dist-fixture"
cmake -S . -B build -DORVELLO_FIXTURE_DIST_DIR="$PWD/build/dist-fixture" \
  -DORVELLO_FIXTURE_SETTINGS="$fixture_settings" >/dev/null
cmake --build build --target orvello orvello-fixture
cc -O2 -Wall -o build/xclose tests/desktop/xclose.c -lX11

exec dbus-run-session -- tests/desktop/session.sh \
  node --test --test-concurrency=1 --test-reporter=spec tests/desktop/
