#!/usr/bin/env bash
# Builds the Debian package: installs what is missing, builds (Release in a new build/, else
# build/ as it is configured) and leaves the .deb in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build -j"$(nproc)"
rm -f build/kalmora-lohnverrechnung_*.deb
(cd build && cpack -G DEB)
ls build/kalmora-lohnverrechnung_*.deb
