#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing, then
# configures, builds and installs the project into build/Torvane.
#   scripts/setup.sh [target...]   builds only the named targets (default: all)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TORVANE_BUILD_DIR:-$top/build}

missing=()
while read -r pkg; do
  pkg=${pkg%%#*}; pkg=${pkg//[[:space:]]/}
  [ -z "$pkg" ] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < "$top/scripts/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# A configured folder reconfigures itself when a CMake file changes.
# TORVANE_WERROR=ON|OFF switches warnings as errors (the test command sets
# it); without it a configured folder keeps what it has.
werror=()
[ -n "${TORVANE_WERROR:-}" ] && werror=(-DTORVANE_WERROR="$TORVANE_WERROR")
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=${TORVANE_BUILD_TYPE:-RelWithDebInfo} "${werror[@]}"
elif [ -n "${TORVANE_WERROR:-}" ] && ! grep -qx "TORVANE_WERROR:BOOL=$TORVANE_WERROR" "$build/CMakeCache.txt"; then
  cmake "$build" "${werror[@]}" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${TORVANE_JOBS:-$(nproc)}" "${targets[@]}"
cmake --install "$build" >/dev/null
