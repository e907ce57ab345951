#!/usr/bin/env bash
# Installs the system packages, builds from scratch and runs the whole test
# suite, warnings counting as errors; then builds the headless layers whose
# code reads bytes and walks trees with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs their tests again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# The optimisation of the program's own build, without the debug information
# that nothing here reads and that takes a quarter of the compile time.
rm -rf build-test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DDV_BUILD_BENCH=ON -DDV_WERROR=ON
cmake --build build-test
(cd build-test && ctest --output-on-failure -j"$(nproc)" --timeout 600)

# The sanitizer build compiles only these test programs and what they link;
# the suppression files come with the tests' environment.
SANITIZED=(core_tests formats_tests library_tests record_tests importexport_tests scripting_tests)
LABELS="^($(IFS='|'; echo "${SANITIZED[*]}"))\$"
rm -rf build-asan
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDV_SANITIZE=address,undefined \
  -DDV_BUILD_BENCH=OFF -DDV_WERROR=ON
cmake --build build-asan --target "${SANITIZED[@]}"
(cd build-asan && ctest --output-on-failure -j"$(nproc)" --timeout 600 -L "$LABELS")
