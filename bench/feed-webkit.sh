#!/usr/bin/env bash
# A 2,000-card feed scrolled in the real web view, with memory before and
# after, against a bare WebKitGTK window; in a virtual desktop session of its
# own. A measurement, not a test; see bench/feed-webkit.mjs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
tests/desktop/build-fixture.sh
mkdir -p build/bench
cc -O2 -Wall -o build/bench/bare-webview bench/bare-webview.c $(pkg-config --cflags --libs webkit2gtk-4.1)
exec dbus-run-session -- tests/desktop/session.sh node bench/feed-webkit.mjs 2>/dev/null
