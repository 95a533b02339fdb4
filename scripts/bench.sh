#!/usr/bin/env bash
# Builds the benchmarks optimised (build/bench, Release) and runs them all, or those named as
# arguments. Each program's figures, one line each with its kind of time (wall or CPU), go to
# build/bench/results/<program>.txt; the run ends with the table of every goal measured.
#   -j N, --jobs N    build jobs (or KORVAN_BENCH_JOBS=N; default: the machine's cores)
#   -v, --figures     print each program's figures here too (so when programs are named)
set -euo pipefail
source "$(dirname "$0")/env.sh"

jobs="${KORVAN_BENCH_JOBS:-$JOBS}"
figures=0
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j|--jobs) jobs="${2:-}"; shift 2 || { echo "bench.sh: $1 needs a number" >&2; exit 2; } ;;
    -j*) jobs="${1#-j}"; shift ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
    -v|--figures) figures=1; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
    *) names+=("$(basename "$1")"); shift ;;
  esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "bench.sh: the number of build jobs must be a positive number, not '$jobs'" >&2
  exit 2
fi
[ ${#names[@]} -gt 0 ] && figures=1

BUILD="$ROOT/build/bench"
RESULTS="$BUILD/results"
mkdir -p "$RESULTS"
LOG="$RESULTS/build.log"

# The set-up and the build speak only when they fail.
quiet() {
  if ! "$@" >>"$LOG" 2>&1; then
    echo "bench.sh: failed: $*" >&2
    tail -n 30 "$LOG" >&2
    exit 1
  fi
}
: >"$LOG"
echo "Building the benchmarks with $jobs jobs (log: ${LOG#$ROOT/})"
quiet ensure_deps
quiet configure "$BUILD" -DCMAKE_BUILD_TYPE=Release -DKORVAN_TESTS=OFF -DKORVAN_BENCH=ON
if [ ${#names[@]} -gt 0 ]; then
  quiet cmake --build "$BUILD" -j "$jobs" --target "${names[@]}"
else
  quiet cmake --build "$BUILD" -j "$jobs"
fi

cd "$BUILD"
if [ ${#names[@]} -gt 0 ]; then
  list=("${names[@]}")
else
  list=()
  for b in bin/bench_*; do [ -x "$b" ] && list+=("$(basename "$b")"); done
fi

echo "Running ${#list[@]} benchmark programs at load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores" \
     "(figures: ${RESULTS#$ROOT/}/<program>.txt)"
failed=0
: >"$RESULTS/figures.txt"
for n in "${list[@]}"; do
  load="$(cut -d' ' -f1 /proc/loadavg)"
  start=$SECONDS
  rc=0
  rm -f "$RESULTS/$n.json"
  "bin/$n" --benchmark_color=false --benchmark_out="$RESULTS/$n.json" --benchmark_out_format=json >"$RESULTS/$n.out" 2>"$RESULTS/$n.err" || rc=$?
  python3 "$ROOT/scripts/benchfigures.py" figures "$n" "$RESULTS" >"$RESULTS/$n.txt"
  { echo "$n (load $load)"; cat "$RESULTS/$n.txt"; } >>"$RESULTS/figures.txt"
  status="ok"
  if [ $rc -ne 0 ] || grep -q "error: " "$RESULTS/$n.txt"; then
    status="FAILED (exit $rc)"
    failed=1
  fi
  printf '%-28s %-16s %5d s  load %s\n' "$n" "$status" $((SECONDS - start)) "$load"
  if [ "$status" != "ok" ]; then
    grep "error: " "$RESULTS/$n.txt" || true
    tail -n 10 "$RESULTS/$n.err" | sed 's/^/  | /'
  fi
  [ $figures -eq 1 ] && cat "$RESULTS/$n.txt"
done
echo
python3 "$ROOT/scripts/benchfigures.py" goals "$RESULTS" "${list[@]}"
exit $failed
