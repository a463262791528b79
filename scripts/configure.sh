#!/usr/bin/env bash
# The one configuration of the build tree that running and testing share, so
# that neither rebuilds for the other's flags.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DPLEXA_WERROR=ON
