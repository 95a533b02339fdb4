#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts it. Without a display the programs
# run under Xvfb (a virtual screen), so the command also works on a headless machine.
set -euo pipefail
source "$(dirname "$0")/env.sh"
ensure_deps

BUILD="$ROOT/build/release"
configure "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_TESTS=OFF
PROGRAM="${1:-}"
# A program named on the command line is built alone; without a name, the whole suite.
cmake --build "$BUILD" -j "$JOBS" ${PROGRAM:+--target "$PROGRAM"}

if [ -z "$PROGRAM" ]; then
  for p in KorvanStudio corvina-sim marlet-sim appwright; do
    if [ -x "$BUILD/bin/$p" ]; then PROGRAM="$p"; break; fi
  done
fi
if [ -z "$PROGRAM" ] || [ ! -x "$BUILD/bin/$PROGRAM" ]; then
  echo "run.sh: no program built yet (${PROGRAM:-none})" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found; starting $PROGRAM under Xvfb (a virtual screen)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD/bin/$PROGRAM"
fi
exec "$BUILD/bin/$PROGRAM"
