#!/usr/bin/env bash
# Runs every benchmark. --short: a quick pass that only proves they run (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
# In the short pass a benchmark that hangs fails the run instead of holding
# CI: each gets a few times the longest short run seen on a busy machine
# (a few seconds).
short_limit_s=120
short_kill_after_s=10
args=()
limit=()
if [ "${1:-}" = "--short" ]; then
  args=(--benchmark_min_time=0.01)
  limit=(timeout --kill-after="$short_kill_after_s" "$short_limit_s")
fi
shopt -s nullglob
for b in build/bench/*_bench; do
  echo "== $b"
  rc=0
  "${limit[@]}" "$b" "${args[@]}" || rc=$?
  if [ "$rc" -ne 0 ]; then
    if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
      echo "$b: did not end within ${short_limit_s} s" >&2
    else
      echo "$b: failed (exit $rc)" >&2
    fi
    exit "$rc"
  fi
done
