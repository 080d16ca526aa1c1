# Sourced by the scripts that build or run the tests. The test build lives in
# a folder of its own, so that ./run (which builds build/) and ./test never
# rebuild each other's work; tests/desktop/harness.mjs names the same folder.
TEST_BUILD=build-test
TEST_DIST=$TEST_BUILD/dist
