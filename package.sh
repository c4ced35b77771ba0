#!/usr/bin/env bash
# Builds the Debian packages slovomol, slovomol-collector and
# slovomol-huge-dictionary and leaves them in dist/. Installs what it needs.
# The build runs on a copy of the sources in build-deb/, because
# dpkg-buildpackage writes its packages beside the source folder.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-packages.sh
install_packages build-essential dpkg-dev debhelper cmake pkg-config libssl-dev qt6-base-dev libboost-dev \
  libsqlite3-dev git

if [[ ! -s dist/bigfuckdic.txt ]]; then
  tools/dictgen/huge.sh dist/bigfuckdic.txt
fi

rm -rf build-deb
mkdir -p build-deb/slovomol dist
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t build-deb/slovomol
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
cp build-deb/*.deb dist/
ls -l dist/*.deb
