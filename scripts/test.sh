#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# after a short pass of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DPLEXA_WERROR=ON
cmake --build build
export QT_QPA_PLATFORM=offscreen
bash scripts/bench.sh --short
ctest --test-dir build --output-on-failure -j "$(nproc)"
