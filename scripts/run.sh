#!/usr/bin/env bash
# Installs what is missing, builds the program and its data (nothing else) and
# starts Plexa from the build tree (the build tree is the program folder).
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/configure.sh
cmake --build build --target plexa
exec ./build/plexa "$@"
