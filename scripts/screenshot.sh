#!/usr/bin/env bash
# Starts the program under a virtual X display (Xvfb) and saves a picture of its main window.
# Usage: scripts/screenshot.sh [project-or-circuit-board-file] [out.png] [form]
# The file is one of the program's own (a project or a circuit-board XML file), opened as the
# command line opens it; a CAD file (GenCAD and the like) opens nothing there, it is added as a
# board through File > Circuit Boards > "Load Circuit Board". Give "" for no file.
# With a form name (e.g. frmProbeSpacing, frmNetClass) that window is opened over the main window
# and the picture is of the whole screen.
# The picture goes to the build folder unless a path is given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" -j4 --target quorvex
FILE="${1:-}"
OUT="${2:-$BUILD_DIR/quorvex-screenshot.png}"
case "$OUT" in /*) ;; *) OUT="$PWD/$OUT" ;; esac
# Settings and user data of this run stay in a temporary folder.
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
QUORVEX_CONFIG_DIR="$TMP/config" QUORVEX_DATA_DIR="$TMP/data" QUORVEX_SCREENSHOT="$OUT" \
  QUORVEX_SCREENSHOT_FORM="${3:-}" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/app/quorvex" ${FILE:+"$FILE"}
echo "Saved $OUT"
