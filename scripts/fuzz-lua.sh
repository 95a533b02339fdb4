#!/usr/bin/env bash
# Runs a libFuzzer target of the Lua host for as long as asked, with one worker, on a corpus
# in the build tree started from the seeds (tests/fuzz/seeds and the Lua tests' apps).
# Usage: scripts/fuzz-lua.sh [seconds (600)] [fuzz_luahost|fuzz_luahost_gen1] [build folder]
# Findings (crash-*, timeout-*, oom-*) are written to <build>/fuzz-findings.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_RUN="${1:-600}"
TARGET="${2:-fuzz_luahost}"
BUILD="${3:-$ROOT/build/test}"
cmake --build "$BUILD" --target "$TARGET" -j "${JOBS:-3}"
CORPUS="$BUILD/fuzz-corpus/$TARGET"
FINDINGS="$BUILD/fuzz-findings"
mkdir -p "$CORPUS" "$FINDINGS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$BUILD/bin/$TARGET" -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=4096 \
  -close_fd_mask=3 -dict="$ROOT/tests/fuzz/lua.dict" -artifact_prefix="$FINDINGS/" \
  "$CORPUS" "$ROOT/tests/fuzz/seeds" "$ROOT/tests/firmware/lua/data"
