#!/usr/bin/env bash
# Runs every benchmark. --short: a quick pass that only proves they run (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
args=()
if [ "${1:-}" = "--short" ]; then
  args=(--benchmark_min_time=0.01)
fi
shopt -s nullglob
for b in build/bench/*_bench; do
  echo "== $b"
  "$b" "${args[@]}"
done
