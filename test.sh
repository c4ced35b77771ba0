#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-packages.sh
install_packages build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev libssl-dev \
  qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-liberation2 python3 libboost-dev libsqlite3-dev

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)"
