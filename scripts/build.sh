#!/usr/bin/env bash
# Configures and builds the whole tree (libraries, game, tools, tests,
# benchmarks and the generated sample data) into the folder given, default
# "build".
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
jobs=$(nproc 2>/dev/null || echo 4)
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build_dir" -j "$jobs"
