#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and configures the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
PACKAGES=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev ccache mold qt6-base-dev fonts-liberation2 poppler-utils xvfb gerbv libpng-dev libarchive-dev libcrypt-dev universal-ctags libcurl4-openssl-dev libssl-dev openssl)
# Test peers of the DXF and HPGL readers and writer (tests skip without them).
PACKAGES+=(python3-ezdxf hp2xx)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
BUILD_DIR="${BUILD_DIR:-build}"
# Debug information is on for developers; CI turns it off (.ci/run), which saves about a third
# of the compile time.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEX_DEBUG_INFO="${QUORVEX_DEBUG_INFO:-ON}" ${QUORVEX_PCH:+-DQUORVEX_PCH=$QUORVEX_PCH} \
  ${QUORVEX_UNITY:+-DQUORVEX_UNITY=$QUORVEX_UNITY} >/dev/null
