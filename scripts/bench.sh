#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those named as arguments).
set -euo pipefail
source "$(dirname "$0")/env.sh"
ensure_deps

BUILD="$ROOT/build/bench"
configure "$BUILD" -DCMAKE_BUILD_TYPE=Release -DKORVAN_TESTS=OFF -DKORVAN_BENCH=ON
if [ $# -gt 0 ]; then
  cmake --build "$BUILD" -j "$JOBS" --target "$@"
else
  cmake --build "$BUILD" -j "$JOBS"
fi

cd "$BUILD"
if [ $# -gt 0 ]; then list=("$@"); else list=($(ls bin/bench_* 2>/dev/null || true)); fi
for b in "${list[@]}"; do
  [ -x "$b" ] || b="bin/$b"
  echo "== $b"
  "$b"
done
