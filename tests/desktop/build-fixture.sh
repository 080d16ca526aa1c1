# Builds the fixture program: the product with the catalogue API, the player
# host and the live TV stream pointed at loopback fixtures on fixed ports (its
# own front end, relinked from the same objects), and the X helpers the tests
# use. Sourced from the repository root; the ports stay exported.
export ORVELLO_FIXTURE_PLAYER_PORT=${ORVELLO_FIXTURE_PLAYER_PORT:-47391}
export ORVELLO_FIXTURE_API_PORT=${ORVELLO_FIXTURE_API_PORT:-47392}
export ORVELLO_FIXTURE_STREAM_PORT=${ORVELLO_FIXTURE_STREAM_PORT:-47393}
fixture_settings=(
  "VM_API_URL=http://127.0.0.1:$ORVELLO_FIXTURE_API_PORT"
  "VM_PLAYER_HOST=http://127.0.0.1:$ORVELLO_FIXTURE_PLAYER_PORT"
  "VM_LIVE_STREAM_URL=http://127.0.0.1:$ORVELLO_FIXTURE_STREAM_PORT/live/index.m3u8"
)

env "${fixture_settings[@]}" npx vite build --logLevel warn --outDir "$PWD/build/dist-fixture"
cmake -S . -B build -DORVELLO_FIXTURE_DIST_DIR="$PWD/build/dist-fixture" \
  -DORVELLO_FIXTURE_SETTINGS="$(IFS=';'; echo "${fixture_settings[*]}")" >/dev/null
cmake --build build --target orvello orvello-fixture
cc -O2 -Wall -o build/xclose tests/desktop/xclose.c -lX11
cc -O2 -Wall -o build/xwmstate tests/desktop/xwmstate.c -lX11
