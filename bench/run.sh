#!/usr/bin/env bash
# Start-up and memory of the program against a bare WebKitGTK window, in a
# virtual desktop session of their own. A measurement, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
mkdir -p build/bench
cc -O2 -Wall -o build/bench/paint-probe bench/paint-probe.c -lX11
cc -O2 -Wall -o build/bench/xclose tests/desktop/xclose.c -lX11
cc -O2 -Wall -o build/bench/bare-webview bench/bare-webview.c $(pkg-config --cflags --libs webkit2gtk-4.1)
exec dbus-run-session -- tests/desktop/session.sh node bench/startup-memory.mjs 2>/dev/null
