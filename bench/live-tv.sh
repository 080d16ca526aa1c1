#!/usr/bin/env bash
# What playing the live TV costs in the real web view: the fixture program
# against a loopback HLS stream, in a virtual desktop session of its own.
# A measurement, not a test; see bench/live-tv.mjs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
tests/desktop/build-fixture.sh
exec dbus-run-session -- tests/desktop/session.sh node bench/live-tv.mjs 2>/dev/null
