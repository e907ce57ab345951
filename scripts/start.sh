#!/usr/bin/env bash
# Installs the system packages, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF
cmake --build build
./build/src/tools/dvtool help
./build/src/tools/dvtool perft 5
