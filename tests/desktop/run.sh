#!/usr/bin/env bash
# The real desktop program under a virtual display, driven by
# WebKitWebDriver, against the fixture program (build-fixture.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

. tests/desktop/build-fixture.sh

# The bus and the programs write their chatter to stderr: keep it in a log
# and show its end only when something failed.
log=build/desktop-tests.log
if dbus-run-session -- tests/desktop/session.sh \
  node --test --test-concurrency=1 --test-reporter=spec tests/desktop/ 2>"$log"; then
  exit 0
fi
echo "desktop tests failed; the end of $log:" >&2
tail -n 40 "$log" >&2
exit 1
