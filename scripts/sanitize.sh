#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# and runs all tests, so the sanitizer run can be repeated by anyone before a change lands.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${SANITIZE_BUILD_DIR:-build-sanitize}"
FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow"
# A sanitizer build is always cold (no cache holds its objects), so batches and precompiled
# headers are the fast way unless the caller says otherwise.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORVEX_UNITY="${QUORVEX_UNITY:-ON}" -DQUORVEX_PCH="${QUORVEX_PCH:-ON}" \
  -DQUORVEX_DEBUG_INFO="${QUORVEX_DEBUG_INFO:-ON}" \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" -DQUORVEX_BUILD_BENCH=OFF >/dev/null
# SANITIZE_JOBS limits the build where other work shares the machine.
cmake --build "$BUILD_DIR" ${SANITIZE_JOBS:+-j "$SANITIZE_JOBS"}
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
