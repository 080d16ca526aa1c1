#!/usr/bin/env bash
# Builds what the tests run, in the test build's own folder
# (scripts/test-build-env.sh): the front end, the player page, and every
# native target (the product program open to a WebDriver, the native
# units). The desktop tests add their fixture programs to it
# (tests/desktop/build-fixture.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-build-env.sh
BUILD_DIR=$TEST_BUILD DIST_DIR=$TEST_DIST ORVELLO_AUTOMATION=ON BUILD_TARGETS=all exec scripts/build.sh
