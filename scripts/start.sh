#!/usr/bin/env bash
# Installs the system packages, builds the program and starts it on the
# bundled sample record. The program runs from the build tree: its data
# folders (Datas, Skins, Sounds, Samples) are copied beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF
cmake --build build --target dorvanta
exec ./build/program/dorvanta "$PWD/build/program/Samples/ZhaoGuoRong-KeYongQing-1997.dvr"
