#!/usr/bin/env bash
# Sets up and builds everything; starts the program once there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake --build "$BUILD_DIR"
if [ -x "$BUILD_DIR/app/quorvex" ]; then
  exec "$BUILD_DIR/app/quorvex" "$@"
fi
echo "The desktop program was not built in $BUILD_DIR."; exit 1
