#!/usr/bin/env bash
# Sets up, builds (with warnings as errors) and runs every test. Tests never
# touch the user's own settings: each test process gets its own registry file.
# OpenGL tests need an X server, so the whole run goes under xvfb-run; widget
# tests use the offscreen platform.
#
# Then every program of window tests (labels gl and gui) runs once more,
# whole and shuffled, on an X server of another size (1600 x 1000) under the
# window manager openbox, which frames, places and activates windows in its
# own time as on a user's desktop; the widget tests, which run on the
# offscreen platform in the first pass, are put on that X server too
# (TORVANE_TEST_PLATFORM). The programs share its focus: one at a time. That
# pass has its own registry file and temporary folder.
#
#   scripts/test.sh [--seed N] [CTEST ARGUMENTS...]
#
# Besides each test on its own, every test program runs whole once with its
# tests in a random order (CTest label "shuffled"), so that a test that
# depends on what another one left behind fails. The order comes from a seed
# chosen per run and printed; --seed N (or TORVANE_TEST_SEED=N) runs the same
# orders again, and GTEST_RANDOM_SEED=N GTEST_SHUFFLE=1 does for one program
# run by hand.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TORVANE_BUILD_DIR:-$top/build}
seed=${TORVANE_TEST_SEED:-}
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift 2 ;;
    --seed=*) seed=${1#--seed=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
# GoogleTest takes seeds from 1 to 99999 (0 would mean "from the clock").
[ -z "$seed" ] && seed=$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))
TORVANE_WERROR=${TORVANE_WERROR:-ON} "$top/scripts/setup.sh"
export TORVANE_REGISTRY="$build/test-registry.reg"
export TORVANE_MESSAGE_AUTO=1
export GTEST_RANDOM_SEED=$seed
echo "Test order seed: $seed (scripts/test.sh --seed $seed runs the same orders)"
cd "$build"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 600 \
  ${args[@]+"${args[@]}"} || status=$?
echo "The window test programs under a window manager:"
wm=$build/Testing/WindowManager
rm -rf "$wm"
mkdir -p "$wm/tmp"
TMPDIR="$wm/tmp" TORVANE_REGISTRY="$wm/test-registry.reg" TORVANE_TEST_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24" "$top/scripts/with-window-manager.sh" \
  ctest --output-on-failure --parallel 1 --timeout 3600 -L '^shuffled$' -L '^(gl|gui)$' \
  ${args[@]+"${args[@]}"} || status=$?
[ "$status" -ne 0 ] && echo "Test order seed: $seed (scripts/test.sh --seed $seed runs the same orders)"
exit "$status"
