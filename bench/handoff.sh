#!/usr/bin/env bash
# What a hand-off between the main window and the floating window costs:
# time until the other window plays, and memory after one round trip and
# after ten more; in a virtual desktop session of its own. A measurement,
# not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
export ORVELLO_FIXTURE_PLAYER_PORT=${ORVELLO_FIXTURE_PLAYER_PORT:-47391}
export ORVELLO_FIXTURE_API_PORT=${ORVELLO_FIXTURE_API_PORT:-47392}
tests/desktop/build-fixture.sh
exec dbus-run-session -- tests/desktop/session.sh node bench/handoff.mjs 2>/dev/null
