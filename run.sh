#!/usr/bin/env bash
# Installs what the program needs, builds it and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-packages.sh
install_packages build-essential cmake pkg-config libssl-dev qt6-base-dev qt6-translations-l10n fonts-liberation2 \
  fonts-dejavu-core libboost-dev libsqlite3-dev

cmake -S . -B build-app -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOVOMOL_BUILD_TESTS=OFF -DSLOVOMOL_BUILD_BENCH=OFF
cmake --build build-app -j"$(nproc)" --target slovomol
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display to show the window on: run this from a desktop session (or under xvfb-run)." >&2
  exit 1
fi
exec build-app/ui/slovomol
