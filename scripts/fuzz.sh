#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer, and
# UndefinedBehaviorSanitizer that stops at its first report) in build-fuzz/,
# then runs each for a short time on its seed corpus, so that the fuzz build
# never rots. PLEXA_FUZZ_SECONDS sets the time per target (default 15).
# New inputs the fuzzers find go to a temporary folder, never to fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${PLEXA_FUZZ_SECONDS:-15}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DPLEXA_FUZZ=ON -DPLEXA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=undefined" "${launcher[@]}"
targets=()
for src in fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build build-fuzz --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME"
for t in "${targets[@]}"; do
  echo "== $t (${seconds} s)"
  mkdir -p "$work/$t"
  "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$t/" "$work/$t" "fuzz/corpus/${t%_fuzz}"
done
