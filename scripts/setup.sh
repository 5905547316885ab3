#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and configures the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
PACKAGES=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev ccache mold qt6-base-dev fonts-liberation2 poppler-utils xvfb gerbv libpng-dev libarchive-dev libcrypt-dev universal-ctags libcurl4-openssl-dev libssl-dev openssl)
# Test peers of the DXF and HPGL readers and writer (tests skip without them).
PACKAGES+=(python3-ezdxf hp2xx)
# locale-gen and the locale sources (the comma locale below).
PACKAGES+=(locales)
# Fonts a desktop has besides Liberation: printed pages must read the same with them.
PACKAGES+=(fonts-noto-core fonts-droid-fallback)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# A comma locale for the tests of numbers written in any locale (they skip without it).
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
fi
BUILD_DIR="${BUILD_DIR:-build}"
# Debug information is on for developers; CI turns it off (.ci/run), which saves about a third
# of the compile time.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEX_DEBUG_INFO="${QUORVEX_DEBUG_INFO:-ON}" ${QUORVEX_PCH:+-DQUORVEX_PCH=$QUORVEX_PCH} \
  ${QUORVEX_UNITY:+-DQUORVEX_UNITY=$QUORVEX_UNITY} >/dev/null
