#!/usr/bin/env bash
# Starts a program of the installed tree under Xvfb and saves a screenshot.
#   scripts/screenshot.sh [OUT.png] [seconds]
#       the workbench on the bundled sample drawing and program, its frame
#       1600 x 1000 (default OUT: build/screenshots/workbench.png)
#   scripts/screenshot.sh OUT.png [seconds] -- program [arguments...]
# TORVANE_SCREEN sets the screen (default 1600x1000x24).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${TORVANE_BUILD_DIR:-$top/build}/Torvane
for tool in xwd:x11-apps /usr/bin/convert:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || { s=(); [ "$(id -u)" -ne 0 ] && s=(sudo); "${s[@]}" apt-get install -y -qq "${tool#*:}" >/dev/null; }
done
out=${1:-${TORVANE_BUILD_DIR:-$top/build}/screenshots/workbench.png}
[ $# -gt 0 ] && shift
wait_s=4
if [ $# -gt 0 ] && [ "$1" != "--" ]; then wait_s=$1; shift; fi
[ "${1:-}" = "--" ] && shift
mkdir -p "$(dirname "$out")"
if [ -z "${TORVANE_REGISTRY:-}" ]; then
  TORVANE_REGISTRY=$(mktemp --suffix=.reg)
  trap 'rm -f "$TORVANE_REGISTRY"' EXIT
fi
export TORVANE_REGISTRY
export TORVANE_MESSAGE_AUTO=${TORVANE_MESSAGE_AUTO:-1}
screen=${TORVANE_SCREEN:-1600x1000x24}
if [ $# -eq 0 ]; then
  # The workbench's frame fills the screen: its stored placement says so.
  size=${screen%x*}
  if [ ! -s "$TORVANE_REGISTRY" ]; then
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brevantic\\Torvane\\4.0\\Fennick\\Windows\\Main Window]\r\n"Window State"=dword:00000000\r\n"Top"=dword:00000000\r\n"Left"=dword:00000000\r\n"Height"=dword:%08x\r\n"Width"=dword:%08x\r\n' \
      "${size#*x}" "${size%x*}" > "$TORVANE_REGISTRY"
  fi
  set -- "$root/Bin/Plenwork" "$root"/Samples/*
fi
xvfb-run -a -s "-screen 0 $screen" bash -c '
  "$@" & pid=$!
  sleep '"$wait_s"'
  xwd -root -silent | /usr/bin/convert xwd:- "'"$out"'" 2>/dev/null || import -window root "'"$out"'"
  kill $pid 2>/dev/null || true' _ "$@"
echo "$out"
