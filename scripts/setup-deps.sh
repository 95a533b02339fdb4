#!/usr/bin/env bash
# Installs every build and test dependency from Debian 12 packages.
# Idempotent: packages already present are skipped; safe to run again.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "setup-deps.sh: run as root (it calls apt-get)" >&2
  exit 1
fi

PKGS=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git dpkg-dev
  # the faster linker that the build picks when present (cmake/BuildSpeed.cmake)
  lld
  # the compiler of the sanitizer build (scripts/test.sh), its sanitizer runtimes and the
  # symbolizer that names functions in their reports
  clang-14 libclang-rt-14-dev llvm
  # Qt 6
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-serialport-dev qt6-declarative-dev
  qt6-positioning-dev qt6-5compat-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-qpa-plugins libqt6opengl6-dev libgl-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qt5compat-graphicaleffects qml6-module-qtpositioning
  # Qt's own texts (standard buttons of message boxes, dialogs) in the programs' languages
  qt6-translations-l10n
  # firmware libraries
  libsdl2-dev libfreetype-dev zlib1g-dev liblodepng-dev libagg-dev liblitehtml-dev libgumbo-dev
  libjpeg-dev
  # companion libraries
  libquazip1-qt6-dev libxlsxwriter-dev
  # fonts
  fonts-roboto-unhinted fonts-noto-core fonts-wqy-microhei fonts-dejavu-core
  # Unihan readings and frequencies: the pinyin dictionary is generated from them
  unicode-data
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev xvfb xdotool socat sqlite3 libsqlite3-dev unzip
  python3-openpyxl python3-xlsxwriter python3-pandas libxml2-utils x11-apps imagemagick
  # the reference interpreter of the Lua benchmark (64-bit numbers, not linked)
  lua5.3
  # spoken test words and the reference model of the speech front end
  espeak-ng sox
  # OpenGL windows under Xvfb: Mesa's software renderer
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-deps.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Sources built by our own CMake (Lua with 32-bit numbers, LuaSocket) come from Debian's
# source packages; scripts/fetch-sources.sh fetches them when a target first needs them.
if [ -x "$(dirname "$0")/fetch-sources.sh" ]; then
  "$(dirname "$0")/fetch-sources.sh"
fi
echo "setup-deps.sh: dependencies ready"
