#!/usr/bin/env bash
# One run of the notifiers, measured in the program (WebKitGTK, in a virtual
# desktop session of its own) and in Chromium (with a trace). Builds the
# fixture program first, on the fixture ports of tests/desktop/run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
export ORVELLO_FIXTURE_PLAYER_PORT=${ORVELLO_FIXTURE_PLAYER_PORT:-47391}
export ORVELLO_FIXTURE_API_PORT=${ORVELLO_FIXTURE_API_PORT:-47392}
fixture_settings=(
  "VM_API_URL=http://127.0.0.1:$ORVELLO_FIXTURE_API_PORT"
  "VM_PLAYER_HOST=http://127.0.0.1:$ORVELLO_FIXTURE_PLAYER_PORT"
)
scripts/build.sh
env "${fixture_settings[@]}" npx vite build --logLevel warn --outDir "$PWD/build/dist-fixture"
cmake -S . -B build -DORVELLO_FIXTURE_DIST_DIR="$PWD/build/dist-fixture" \
  -DORVELLO_FIXTURE_SETTINGS="$(IFS=';'; echo "${fixture_settings[*]}")" >/dev/null
cmake --build build --target orvello-fixture
echo "== WebKitGTK (the program)"
dbus-run-session -- tests/desktop/session.sh node bench/notifiers-webkit.mjs 2>/dev/null
echo "== Chromium"
npx playwright test --config bench/playwright.config.ts bench/notifiers.bench.ts
