#!/usr/bin/env bash
# Builds the Debian packages slovomol, slovomol-collector and
# slovomol-huge-dictionary and leaves them in dist/. Installs what it needs.
# The build runs on a copy of the sources in build-deb/, because
# dpkg-buildpackage writes its packages beside the source folder.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-packages.sh
install_packages build-essential dpkg-dev debhelper cmake pkg-config libssl-dev qt6-base-dev libboost-dev \
  libsqlite3-dev

if [[ ! -s dist/bigfuckdic.txt ]]; then
  tools/dictgen/huge.sh dist/bigfuckdic.txt
fi

rm -rf build-deb
mkdir -p dist
tools/copy-sources.sh build-deb/slovomol
mkdir -p build-deb/slovomol/dist
cp dist/bigfuckdic.txt build-deb/slovomol/dist/
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD/build-deb"
fi
(
  cd build-deb/slovomol
  DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc
)
rm -f dist/*.deb
# The debug-symbol packages stay in build-deb/.
cp build-deb/slovomol_*.deb build-deb/slovomol-collector_*.deb build-deb/slovomol-huge-dictionary_*.deb dist/
ls -l dist/*.deb
