#!/usr/bin/env bash
# Installs the system packages, builds from scratch and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
rm -rf build-test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDV_BUILD_BENCH=ON
cmake --build build-test
cd build-test
ctest --output-on-failure -j"$(nproc)" --timeout 600
