#!/usr/bin/env bash
# Installs the system packages, builds the program and starts it on the
# bundled sample library (its first game; the library page, Ctrl+F2, lists
# all 1391). The program runs from the build tree: its data folders (Datas,
# Skins, Sounds, Samples) and the sample libraries (DVL) are put beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF
cmake --build build --target dorvanta
exec ./build/program/dorvanta "$PWD/build/program/DVL/大师对局/胡荣华对局.dvl" 0
