#!/usr/bin/env bash
# Installs the Debian packages the build and tests need (only those missing), then
# configures and builds into build/. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ ccache python3 pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libyaml-cpp-dev libtbb-dev libpcre2-dev
  libtomlplusplus-dev libasio-dev libdtl-dev)
if [ "${DULKO_SETUP_TEST_TOOLS:-0}" = 1 ]; then
  packages+=(libxml2-utils jq yamllint patch ghdl)
  # Node.js may come from outside Debian; only ask for Debian's when there is none.
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi

build_dir="${DULKO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${DULKO_BUILD_TYPE:-Release}" ${DULKO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir"
