#!/usr/bin/env bash
# Installs what the collector needs, builds it and starts it in the foreground
# (Ctrl+C stops it). Arguments go to slovomol-collector; by default it listens
# on 127.0.0.1:8080, where the program reports, and keeps reports.sqlite here.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-packages.sh
install_packages build-essential cmake pkg-config libssl-dev libboost-dev libsqlite3-dev

cmake -S . -B build-collector -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOVOMOL_BUILD_TESTS=OFF -DSLOVOMOL_BUILD_BENCH=OFF \
  -DSLOVOMOL_BUILD_UI=OFF
cmake --build build-collector -j"$(nproc)" --target slovomol-collector
exec build-collector/tools/collector/slovomol-collector "$@"
