#!/usr/bin/env bash
# Start-up of the program while update checks run, against a reachable and
# against a hanging update feed, beside a bare WebKitGTK window; in a
# virtual desktop session of its own. A measurement, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
tests/desktop/build-fixture.sh
mkdir -p build/bench
cc -O2 -Wall -o build/bench/paint-probe bench/paint-probe.c -lX11
cc -O2 -Wall -o build/bench/bare-webview bench/bare-webview.c $(pkg-config --cflags --libs webkit2gtk-4.1)
exec dbus-run-session -- tests/desktop/session.sh node bench/update-startup.mjs 2>/dev/null
