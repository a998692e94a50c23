#!/usr/bin/env bash
# Starts a program of the installed tree under Xvfb and saves a screenshot.
#   scripts/screenshot.sh OUT.png [seconds] -- program [arguments...]
set -euo pipefail
for tool in xwd:x11-apps /usr/bin/convert:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || { s=(); [ "$(id -u)" -ne 0 ] && s=(sudo); "${s[@]}" apt-get install -y -qq "${tool#*:}" >/dev/null; }
done
out=$1; shift
wait_s=3
if [ "${1:-}" != "--" ]; then wait_s=$1; shift; fi
[ "${1:-}" = "--" ] && shift
export TORVANE_REGISTRY=${TORVANE_REGISTRY:-$(mktemp --suffix=.reg)}
export TORVANE_MESSAGE_AUTO=${TORVANE_MESSAGE_AUTO:-1}
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$@" & pid=$!
  sleep '"$wait_s"'
  xwd -root -silent | /usr/bin/convert xwd:- "'"$out"'" 2>/dev/null || import -window root "'"$out"'"
  kill $pid 2>/dev/null || true' _ "$@"
