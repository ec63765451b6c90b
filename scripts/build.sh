#!/usr/bin/env bash
# Configures and builds the program, tests and benchmarks into build/ (warnings are errors). A
# build/ made earlier with another generator keeps it.
set -euo pipefail
cd "$(dirname "$0")/.."
generator=(-G Ninja)
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
  generator=()
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCURVISTA_WERROR=ON > /dev/null
cmake --build build
