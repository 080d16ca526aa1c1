#!/usr/bin/env bash
# Builds the front end into dist/ and the native program into build/, and
# the player page (a deployable of its own, not part of the program) into
# player-page/dist/.
# BUILD_DIR picks another build folder (test builds use their own, with their
# own build settings in the environment). ORVELLO_AUTOMATION=ON builds a
# product program that a WebDriver may drive (the tests need it; ./run does not).
# BUILD_TARGETS names the native targets to build: the program alone unless
# told otherwise (scripts/test-build.sh builds them all).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
DIST_DIR=${DIST_DIR:-dist}

npx vite build --logLevel warn --outDir "$PWD/$DIST_DIR"
node player-page/build.mjs >/dev/null
if [ -f CMakeLists.txt ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DORVELLO_DIST_DIR="$PWD/$DIST_DIR" \
    -DORVELLO_AUTOMATION="${ORVELLO_AUTOMATION:-OFF}" >/dev/null
  cmake --build "$BUILD_DIR" --target ${BUILD_TARGETS:-orvello}
fi
