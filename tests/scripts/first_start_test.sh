#!/usr/bin/env bash
# The first start builds the program and its data, nothing else, and the test
# command reuses that build tree: both configure it the same way.
# Arguments: the source folder and the build folder.
set -euo pipefail
src=$1
build=$2
fail() { echo "first_start_test: $*" >&2; exit 1; }

for s in run.sh test.sh; do
  grep -q '^bash scripts/configure.sh$' "$src/scripts/$s" || fail "$s does not configure through scripts/configure.sh"
  if grep -q 'cmake -S' "$src/scripts/$s"; then fail "$s configures on its own"; fi
done
builds=$(grep -c 'cmake --build' "$src/scripts/run.sh")
[ "$builds" = 1 ] || fail "run.sh builds $builds times"
grep -q '^cmake --build build --target plexa$' "$src/scripts/run.sh" || fail "run.sh builds more than the program"

inputs=$(ninja -C "$build" -t inputs plexa)
for needed in po/de.po resources/ini/Holiday0.ini resources/tools/draw_device_pictures.cpp resources/manual/manual_en.md resources/manual/manual_de.md; do
  grep -q "$needed" <<<"$inputs" || fail "building plexa does not build $needed"
done
if grep -qE '(^|/)(tests|bench|fuzz)/' <<<"$inputs"; then fail "building plexa builds tests, benchmarks or fuzz targets"; fi
echo "first start builds only the program and its data"
