#!/usr/bin/env bash
# Runs tests of a built tree on a machine made busy: as many spinning processes as cores run
# beside them, and each test is repeated until it fails, up to a count. A test that waits for a
# fixed time or a fixed count of ticks instead of the event it checks shows here before CI.
#
#   bash scripts/stress-tests.sh [-B build/test] [-n 10] [-j JOBS] [-b BUSY] [ctest arguments...]
#
#   -B  the build tree (default build/test, the tree of scripts/test.sh)
#   -n  repeats of each test (ctest --repeat until-fail:N; default 10)
#   -j  tests run at once (default: the cores)
#   -b  busy processes (default: the cores)
# Further arguments go to ctest, e.g. -R 'test_emulator\.BusBridge' or -L test_companion_shell;
# none: every test. The busy processes end with the script, however it ends.
set -euo pipefail
source "$(dirname "$0")/env.sh"

BUILD="$ROOT/build/test"
REPEATS=10
RUNNING="$JOBS"
BUSY="$JOBS"
# The script's own options come first; the first other argument starts CTest's.
while [ $# -gt 0 ]; do
  case "$1" in
    -B|-n|-j|-b)
      if [ $# -lt 2 ]; then sed -n '2,13p' "$0" >&2; exit 2; fi
      case "$1" in
        -B) BUILD="$2" ;;
        -n) REPEATS="$2" ;;
        -j) RUNNING="$2" ;;
        -b) BUSY="$2" ;;
      esac
      shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    --) shift; break ;;
    *) break ;;
  esac
done

if [ ! -f "$BUILD/CTestTestfile.cmake" ]; then
  echo "stress-tests.sh: $BUILD holds no built tests (bash scripts/test.sh builds build/test)" >&2
  exit 2
fi

busy=()
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Each spins while this script lives: a script ended with SIGKILL leaves none behind either.
for _ in $(seq "$BUSY"); do
  bash -c 'while kill -0 "$1" 2>/dev/null; do :; done' busy "$$" &
  busy+=("$!")
done
echo "stress-tests.sh: ${#busy[@]} busy processes beside the tests; each test up to $REPEATS times"

export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$BUILD" --output-on-failure -j "$RUNNING" --timeout 600 \
  --repeat "until-fail:$REPEATS" "$@" || status=$?
exit "$status"
