#!/usr/bin/env bash
# Builds the suite and starts one program: KorvanStudio unless another is named
# (corvina-sim, marlet-sim, appwright). Installs what is missing first. Without a display the
# program runs on a virtual screen (Xvfb) and the command says how to look at it.
set -euo pipefail
source "$(dirname "$0")/env.sh"

BUILD="$ROOT/build/release"
PROGRAM="${1:-KorvanStudio}"
case "$PROGRAM" in
  KorvanStudio|corvina-sim|marlet-sim|appwright) ;;
  *) echo "run.sh: unknown program '$PROGRAM' (KorvanStudio, corvina-sim, marlet-sim or appwright)" >&2
     exit 2 ;;
esac

# The package check and CMake's configure step run only when something asks for them: a new
# set-up script, a tree not configured yet. Ninja itself reruns CMake when a CMakeLists.txt
# changed, and does nothing when the build is current.
STAMP="$BUILD/.deps-checked"
if [ ! -f "$STAMP" ] || [ "$ROOT/scripts/setup-deps.sh" -nt "$STAMP" ] \
   || [ "$ROOT/scripts/fetch-sources.sh" -nt "$STAMP" ]; then
  ensure_deps
  mkdir -p "$BUILD"
  touch "$STAMP"
fi
if [ ! -f "$BUILD/build.ninja" ]; then
  configure "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_TESTS=OFF
fi
# KorvanStudio starts the other three from its Tools menu, from its own folder: build them all
# with it. A program named alone is built alone.
if [ "$PROGRAM" = KorvanStudio ]; then
  cmake --build "$BUILD" -j "$JOBS" --target KorvanStudio corvina-sim marlet-sim appwright
else
  cmake --build "$BUILD" -j "$JOBS" --target "$PROGRAM"
fi
BIN="$BUILD/bin/$PROGRAM"
[ -x "$BIN" ] || { echo "run.sh: $BIN was not built" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: starting $BIN"
  exec "$BIN"
fi

# No display: a virtual screen of its own, on the first free display number.
exec 3< <(Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null)
XVFB_PID=$!
read -r -t 30 NUMBER <&3 || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
export DISPLAY=":$NUMBER"
cat <<EOF
run.sh: no display found. $PROGRAM runs on a virtual screen ($DISPLAY) where nobody sees it:
  good for trying it from a script or a test, or to look at it now and then. To look at it:
    xwd -root -display $DISPLAY | convert xwd:- screen.png    # a picture of the screen
EOF
if command -v x11vnc >/dev/null; then
  echo "    x11vnc -display $DISPLAY -localhost -nopw             # then a VNC viewer on localhost:5900"
fi
echo "  It ends when the program ends (or with Ctrl+C)."
"$BIN"
