#!/usr/bin/env bash
# Sets up, builds and runs every test: a Release build of everything, then every test
# again with the program under AddressSanitizer and UndefinedBehaviorSanitizer (the SARIF
# validation by an outside tool runs once, in the first pass).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Paths under the checkout are hashed relative to it, so a fresh checkout finds its
# objects in the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

DULKO_SETUP_TEST_TOOLS=1 bash tools/setup.sh
ctest --test-dir build --output-on-failure -j "$jobs"

DULKO_BUILD_DIR=build-asan \
  DULKO_CMAKE_ARGS="-DDULKO_SANITIZE=ON -DDULKO_BENCH=OFF -DDULKO_TEST_OBJECTS_FROM=$PWD/build" \
  bash tools/setup.sh
ctest --test-dir build-asan --output-on-failure -j "$jobs"
