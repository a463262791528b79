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
# Every test carries its own time limit (tests/CMakeLists.txt); one added
# without a limit gets this one, so that it cannot hold CI for good.
default_test_limit_s=120
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout "$default_test_limit_s"
