#!/usr/bin/env bash
# What the program's own process keeps as a user repeats ordinary actions
# over a long session: its descriptors, threads, child processes and
# resident memory after a batch of each action and after a second batch; in
# a virtual desktop session of its own. A measurement, not a test (the
# window-life desktop test checks the counts for windows and crashed pages).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
tests/desktop/build-fixture.sh
exec dbus-run-session -- tests/desktop/session.sh node bench/long-session.mjs 2>/dev/null
