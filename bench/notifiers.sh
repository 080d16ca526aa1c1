#!/usr/bin/env bash
# One run of the notifiers, measured in the program (WebKitGTK, in a virtual
# desktop session of its own) and in Chromium (with a trace). Builds the
# fixture program first, on fixture ports taken as tests/desktop/run.sh takes them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
# dist/ for Chromium, the fixture program for WebKitGTK.
npx vite build --logLevel warn
tests/desktop/build-fixture.sh
echo "== WebKitGTK (the program)"
dbus-run-session -- tests/desktop/session.sh node bench/notifiers-webkit.mjs 2>/dev/null
echo "== Chromium"
npx playwright test --config bench/playwright.config.ts bench/notifiers.bench.ts
