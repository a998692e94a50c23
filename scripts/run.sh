#!/usr/bin/env bash
# Sets up, builds and starts the workbench from the installed tree on its bundled samples.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" installed_tree
root=${TORVANE_BUILD_DIR:-$top/build}/Torvane
samples=()
for f in "$root"/Samples/*; do [ -e "$f" ] && samples+=("$f"); done
exec "$root/Bin/Plenwork" "${samples[@]}" "$@"
