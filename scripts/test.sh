#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# after a short pass of the benchmarks. Reuses what scripts/run.sh built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/configure.sh
cmake --build build
export QT_QPA_PLATFORM=offscreen
bash scripts/bench.sh --short
ctest --test-dir build --output-on-failure -j "$(nproc)"
