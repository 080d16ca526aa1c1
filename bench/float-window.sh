#!/usr/bin/env bash
# Opening the floating window: time from the command to the floating page's
# first paint, and the memory the second window adds, with what a second
# web view sharing the first one's web process would save; in a virtual
# desktop session of its own. A measurement, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
tests/desktop/build-fixture.sh
mkdir -p build/bench
cc -O2 -Wall -o build/bench/paint-probe bench/paint-probe.c -lX11
cc -O2 -Wall -o build/bench/related-views bench/related-views.c $(pkg-config --cflags --libs webkit2gtk-4.1)
dbus-run-session -- tests/desktop/session.sh node bench/float-window.mjs 2>/dev/null
exec dbus-run-session -- tests/desktop/session.sh node bench/related-views.mjs 2>/dev/null
