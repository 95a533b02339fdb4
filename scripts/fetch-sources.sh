#!/usr/bin/env bash
# Fetches the Debian source packages that our own CMake builds (Lua 5.3 with 32-bit numbers,
# LuaSocket) into a cache outside the clone, unpacked once. Idempotent.
# Adding a source package is one step: add its name to SOURCE_PKGS.
set -euo pipefail

SOURCE_PKGS=(lua5.3 luasocket)
CACHE="${KORVAN_SOURCES:-/var/cache/korvan-sources}"

if [ "$(id -u)" -ne 0 ]; then
  echo "fetch-sources.sh: run as root" >&2
  exit 1
fi

SRC_LIST=/etc/apt/sources.list.d/korvan-deb-src.sources
if [ ! -f "$SRC_LIST" ]; then
  cat > "$SRC_LIST" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  apt-get update -qq
fi

mkdir -p "$CACHE"
cd "$CACHE"
for pkg in "${SOURCE_PKGS[@]}"; do
  if [ ! -f "$pkg/.unpacked" ]; then
    rm -rf "$pkg" "$pkg.tmp"
    mkdir "$pkg.tmp"
    # Only the upstream (orig) tarball is needed; the Debian packaging may be missing.
    (cd "$pkg.tmp" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1 || true)
    orig=$(find "$pkg.tmp" -maxdepth 1 -name '*.orig.tar.*' | head -n 1)
    [ -n "$orig" ] || { echo "fetch-sources.sh: could not download the source of $pkg" >&2; exit 1; }
    tar -xf "$orig" -C "$pkg.tmp"
    dir=$(find "$pkg.tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$dir" ] || { echo "fetch-sources.sh: no source tree for $pkg" >&2; exit 1; }
    mv "$dir" "$pkg"
    rm -rf "$pkg.tmp"
    touch "$pkg/.unpacked"
  fi
done
echo "fetch-sources.sh: sources in $CACHE"
