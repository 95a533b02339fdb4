#!/bin/sh
# Runs one test program with folders of its own: home, configuration, data, cache and temporary
# files live in a fresh folder that is removed afterwards, so tests running side by side never
# see each other's files or the user's. Qt programs draw offscreen unless told otherwise. The
# session bus is one that does not exist: without an address libdbus would fork a launcher from
# its own thread, and a child forked while another thread holds the sanitizer's allocator lock
# hangs.
dir=$(mktemp -d "${TMPDIR:-/tmp}/korvan-test.XXXXXX") || exit 2
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/tmp"
HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus" \
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$@"
