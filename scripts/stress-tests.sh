#!/usr/bin/env bash
# Runs tests of a built tree on a machine made busy: as many spinning processes as cores run
# beside them, and each test is repeated until it fails, up to a count. A test that waits for a
# fixed time or a fixed count of ticks instead of the event it checks shows here before CI.
#
#   bash scripts/stress-tests.sh [-B build/test] [-n 10] [-j JOBS] [-b BUSY] [ctest arguments...]
#   bash scripts/stress-tests.sh --fresh-clone [-r 2] [-b BUSY] [-t TYPE] [ctest arguments...]
#
#   -B  the build tree (default build/test, the tree of scripts/test.sh)
#   -n  repeats of each test (ctest --repeat until-fail:N; default 10)
#   -j  tests run at once (default: the cores)
#   -b  busy processes (default: the cores)
#   --fresh-clone  the committed HEAD cloned into a new folder, and there `bash scripts/test.sh`
#       (build and every test) run -r times in a row (default 2) at nice 10, first for the
#       sanitizer build, then for RelWithDebInfo (-t Debug or -t RelWithDebInfo: that one
#       alone); it stops at the first run that fails and keeps the clone then
# Further arguments go to ctest, e.g. -R 'test_emulator\.BusBridge' or -L test_companion_shell;
# none: every test. The busy processes end with the script, however it ends.
set -euo pipefail
source "$(dirname "$0")/env.sh"

BUILD="$ROOT/build/test"
REPEATS=10
RUNNING="$JOBS"
BUSY="$JOBS"
CLONE=0
ROUNDS=2
TYPES=(Debug RelWithDebInfo)
# The script's own options come first; the first other argument starts CTest's.
while [ $# -gt 0 ]; do
  case "$1" in
    -B|-n|-j|-b|-r|-t)
      if [ $# -lt 2 ]; then sed -n '2,19p' "$0" >&2; exit 2; fi
      case "$1" in
        -B) BUILD="$2" ;;
        -n) REPEATS="$2" ;;
        -j) RUNNING="$2" ;;
        -b) BUSY="$2" ;;
        -r) ROUNDS="$2" ;;
        -t) TYPES=("$2") ;;
      esac
      shift 2 ;;
    --fresh-clone) CLONE=1; shift ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    --) shift; break ;;
    *) break ;;
  esac
done

if [ "$CLONE" = 0 ] && [ ! -f "$BUILD/CTestTestfile.cmake" ]; then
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

if [ "$CLONE" = 1 ]; then
  clone="$(mktemp -d "${TMPDIR:-/tmp}/stress-clone.XXXXXX")"
  git clone --quiet "$ROOT" "$clone/korvan"
  echo "stress-tests.sh: ${#busy[@]} busy processes beside scripts/test.sh at nice 10 in $clone/korvan" \
    "($(git -C "$clone/korvan" rev-parse --short HEAD)), ${TYPES[*]}, $ROUNDS runs each"
  for type in "${TYPES[@]}"; do
    for round in $(seq "$ROUNDS"); do
      started=$SECONDS
      if ! KORVAN_BUILD_TYPE="$type" nice -n 10 bash "$clone/korvan/scripts/test.sh" "$@"; then
        echo "stress-tests.sh: $type run $round failed after $((SECONDS - started)) s; the clone is kept in $clone" >&2
        exit 1
      fi
      echo "stress-tests.sh: $type run $round passed in $((SECONDS - started)) s"
    done
  done
  rm -rf "$clone"
  exit 0
fi

echo "stress-tests.sh: ${#busy[@]} busy processes beside the tests; each test up to $REPEATS times"

export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$BUILD" --output-on-failure -j "$RUNNING" --timeout 600 \
  --repeat "until-fail:$REPEATS" "$@" || status=$?
exit "$status"
