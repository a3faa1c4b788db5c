#!/usr/bin/env bash
# Sets up, builds and runs every test: a Release build of everything, then every test
# again under AddressSanitizer and UndefinedBehaviorSanitizer (the SARIF validation by
# an outside tool runs once, in the first pass).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

DULKO_SETUP_TEST_TOOLS=1 bash tools/setup.sh
ctest --test-dir build --output-on-failure -j "$jobs"

DULKO_BUILD_DIR=build-asan DULKO_BUILD_TYPE=RelWithDebInfo \
  DULKO_CMAKE_ARGS="-DDULKO_SANITIZE=ON -DDULKO_BENCH=OFF" \
  bash tools/setup.sh
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E 'MultitoolValidatesTheLog'
