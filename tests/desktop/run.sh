#!/usr/bin/env bash
# The real desktop program under a virtual display, driven by
# WebKitWebDriver. Builds the fixture program first: the product with the
# catalogue API and the player host pointed at loopback fixtures on fixed
# ports (its own front end, relinked from the same objects).
set -euo pipefail
cd "$(dirname "$0")/../.."

export ORVELLO_FIXTURE_PLAYER_PORT=${ORVELLO_FIXTURE_PLAYER_PORT:-47391}
export ORVELLO_FIXTURE_API_PORT=${ORVELLO_FIXTURE_API_PORT:-47392}
fixture_settings=(
  "VM_API_URL=http://127.0.0.1:$ORVELLO_FIXTURE_API_PORT"
  "VM_PLAYER_HOST=http://127.0.0.1:$ORVELLO_FIXTURE_PLAYER_PORT"
)

env "${fixture_settings[@]}" npx vite build --logLevel warn --outDir "$PWD/build/dist-fixture"
cmake -S . -B build -DORVELLO_FIXTURE_DIST_DIR="$PWD/build/dist-fixture" \
  -DORVELLO_FIXTURE_SETTINGS="$(IFS=';'; echo "${fixture_settings[*]}")" >/dev/null
cmake --build build --target orvello orvello-fixture
cc -O2 -Wall -o build/xclose tests/desktop/xclose.c -lX11
cc -O2 -Wall -o build/xwmstate tests/desktop/xwmstate.c -lX11

# The bus and the programs write their chatter to stderr: keep it in a log
# and show its end only when something failed.
log=build/desktop-tests.log
if dbus-run-session -- tests/desktop/session.sh \
  node --test --test-concurrency=1 --test-reporter=spec tests/desktop/ 2>"$log"; then
  exit 0
fi
echo "desktop tests failed; the end of $log:" >&2
tail -n 40 "$log" >&2
exit 1
