#!/usr/bin/env bash
# Sets up, builds everything (libraries, tests, benchmarks) and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
# A fresh build folder is a cold build (a new clone, CI): there batches of sources and
# precompiled headers are the fast way, whatever compiler cache is found. A folder that is already
# configured keeps its own choice (a developer's cached build compiles one source a unit).
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  export QUORVEX_PCH="${QUORVEX_PCH:-ON}"
  export QUORVEX_UNITY="${QUORVEX_UNITY:-ON}"
fi
BUILD_DIR="$BUILD_DIR" bash scripts/setup.sh
cmake --build "$BUILD_DIR"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
