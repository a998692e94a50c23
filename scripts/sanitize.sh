#!/usr/bin/env bash
# Builds the whole project with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own and runs every test
# there, each test alone and every test program whole in a random order
# (scripts/test.sh; --seed N repeats an order). Any report fails its test; the only leaks let through are those
# inside the OpenGL driver's libraries (scripts/sanitize-leaks.supp).
#
#   scripts/sanitize.sh [CTEST ARGUMENTS...]
#
# TORVANE_SANITIZE_DIR names the build folder (default build-sanitize),
# TORVANE_JOBS the number of compile jobs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TORVANE_SANITIZE_DIR:-$top/build-sanitize}

"$top/scripts/ensure-packages.sh" clang libclang-rt-dev

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Warnings are errors here too, as in the test command (clang warns of
# things gcc does not).
export TORVANE_WERROR=ON
cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTORVANE_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# The same options hold while the build lists the tests of each executable.
# A stack frame used after its function returned (a handler that outlives
# its test) is found only with the fake stacks.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$top/scripts/sanitize-leaks.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests need no session bus; without one, Qt's X platform plugin keeps
# no D-Bus connection (whose memory libdbus holds to the end).
export DBUS_SESSION_BUS_ADDRESS=disabled:
TORVANE_BUILD_DIR=$build "$top/scripts/setup.sh"
# The software GL driver is loaded and unloaded by the GL library; kept
# loaded, the leaks it leaves at exit are named by its library and so
# suppressed, instead of showing as frames of an unknown module.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
[ -n "$driver" ] && export LD_PRELOAD=$driver
TORVANE_BUILD_DIR=$build exec "$top/scripts/test.sh" "$@"
