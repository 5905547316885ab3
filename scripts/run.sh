#!/usr/bin/env bash
# Sets up, builds the program (only its own target: the test command builds the rest) and starts
# it. It needs a display: set DISPLAY (or WAYLAND_DISPLAY), or use scripts/screenshot.sh, which
# runs it under a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" --target quorvex
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show the program on (DISPLAY is not set)." >&2
  echo "Run it from a desktop session, or run: bash scripts/screenshot.sh [file] [out.png]" >&2
  exit 1
fi
exec "$BUILD_DIR/app/quorvex" "$@"
