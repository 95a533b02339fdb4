#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; the benchmarks are built in the same tree
# and each runs once at its shortest (ctest label "bench").
set -euo pipefail
source "$(dirname "$0")/env.sh"

# KORVAN_BUILD_TYPE=RelWithDebInfo: the optimised tree without the sanitizers, in build/relwithdebinfo.
BUILD_TYPE="${KORVAN_BUILD_TYPE:-Debug}"
case "$BUILD_TYPE" in
  Debug) BUILD="$ROOT/build/test"; TREE=(-DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON
           -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1") ;;
  RelWithDebInfo) BUILD="$ROOT/build/relwithdebinfo"; TREE=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_SANITIZE=OFF) ;;
  *) echo "test.sh: KORVAN_BUILD_TYPE is Debug (the sanitizer build) or RelWithDebInfo" >&2; exit 2 ;;
esac
ensure_deps
# clang compiles this tree in about 40 % less time than GCC (README, build section); GCC when
# clang is missing.
COMPILERS=()
if command -v clang++-14 >/dev/null && command -v clang-14 >/dev/null; then
  COMPILERS=(-DCMAKE_C_COMPILER="$(command -v clang-14)" -DCMAKE_CXX_COMPILER="$(command -v clang++-14)")
  # A tree configured with another compiler starts afresh: on a compiler change CMake drops
  # its cache and with it the options below, and would build without the sanitizers.
  cached="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$BUILD/CMakeCache.txt" 2>/dev/null || true)"
  if [ -n "$cached" ] && [ "$cached" != "$(command -v clang++-14)" ]; then
    echo "test.sh: $BUILD was configured with $cached; configuring it afresh with clang++-14"
    rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
  fi
fi
configure "$BUILD" "${COMPILERS[@]}" "${TREE[@]}" -DKORVAN_TESTS=ON -DKORVAN_BENCH=ON
cmake --build "$BUILD" -j "$JOBS"

export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
rm -rf test-results
status=0
ctest --output-on-failure -j "$JOBS" --timeout 600 "$@" || status=$?
python3 "$ROOT/scripts/test-totals.py" test-results
exit "$status"
