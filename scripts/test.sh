#!/usr/bin/env bash
# Builds everything (plug-in, tests, and the benchmarks unless build/ was configured without them)
# and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-test-locale.sh

[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
