#!/usr/bin/env bash
# The real desktop program under a virtual display, driven by
# WebKitWebDriver. Takes the fixture servers' ports (fixture-ports.sh) and
# builds the fixture programs with them first (build-fixture.sh).
# Arguments name test files to run instead of all of them.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/test-build-env.sh
source tests/desktop/fixture-ports.sh
tests/desktop/build-fixture.sh

# The bus and the programs write their chatter to stderr: keep it in a log
# and show its end only when something failed. A GLib critical in any
# program the tests start ends that program (G_DEBUG=fatal-criticals), and
# one that still slipped into the log fails the run. A test that hangs fails
# after ten minutes instead of holding the run.
log=$TEST_BUILD/desktop-tests.log
if dbus-run-session -- tests/desktop/session.sh env G_DEBUG=fatal-criticals \
  node --test --test-concurrency=1 --test-timeout=600000 --test-reporter=spec "${@:-tests/desktop/}" 2>"$log"; then
  if ! grep -n -- "-CRITICAL \*\*" "$log" >&2; then exit 0; fi
  echo "desktop tests: GLib criticals in $log (above)" >&2
  exit 1
fi
echo "desktop tests failed; the end of $log:" >&2
tail -n 40 "$log" >&2
exit 1
