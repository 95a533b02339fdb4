# Shared settings of the build scripts (sourced).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
JOBS="$(nproc)"

ensure_deps() {
  if [ "$(id -u)" -eq 0 ]; then
    bash "$ROOT/scripts/setup-deps.sh"
  else
    echo "Not root: skipping dependency set-up (run scripts/setup-deps.sh as root once)." >&2
  fi
}

# configure <build dir> <cmake args...>
configure() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
}
