#!/usr/bin/env bash
# Sets up, builds and runs every test. Tests never touch the user's own settings:
# each test process gets its own registry file. OpenGL tests need an X server,
# so the whole run goes under xvfb-run; widget tests use the offscreen platform.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TORVANE_BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
export TORVANE_REGISTRY="$build/test-registry.reg"
export TORVANE_MESSAGE_AUTO=1
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
