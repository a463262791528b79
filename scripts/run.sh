#!/usr/bin/env bash
# Installs what is missing, builds and starts Plexa from the build tree (the
# build tree is the program folder). Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build
exec ./build/plexa "$@"
