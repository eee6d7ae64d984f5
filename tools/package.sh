#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's Debian package, build/package/ombrevald_<version>_<arch>.deb, with
# Debian's own build flags, lists it and checks it with lintian. Install it with
#   sudo apt-get install ./build/package/ombrevald_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ombrevald_packages+=(dpkg-dev fakeroot lintian)
ombrevald_install_deps
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=None -DOMBREVALD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/package -j "$(ombrevald_jobs)"
rm -f build/package/ombrevald_*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb=$(echo build/package/ombrevald_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
echo "lintian $deb:"
lintian --pedantic "$deb"
echo "lintian: no errors"
