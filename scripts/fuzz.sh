#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang).
#
#   scripts/fuzz.sh TARGET [SECONDS]
#
# TARGET is one of: dxf (DXF drawings), qrx (native drawings), langdef
# (language definitions), gccomp (compiler sources), registry (the settings
# file), tasktexts (a drawing's program as a translation reads its task texts
# and their records). SECONDS defaults to 1800. The run starts from the project's own
# files of that kind (and, for dxf, the shared sample drawings; for qrx and
# gccomp also every drawing and program that the tests write, most of them
# made in the tests' code) and grows a corpus outside the repository, in TORVANE_FUZZ_DIR (default
# ~/.cache/torvane-fuzz/TARGET). A run that stops on a crash or a hang
# (5 s) copies the input under tests/fuzzcases/TARGET, where the ordinary
# test suite replays it, and exits non-zero.
#
# TORVANE_FUZZ_RUNS stops the run after that many inputs instead (whichever
# comes first). TORVANE_FUZZ_BUILD_DIR names the build folder (default build-fuzz),
# TORVANE_JOBS the number of compile jobs (default 3). The fuzzer runs at
# the lowest priority: the machine may be shared.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-}
seconds=${2:-1800}
# Inputs are cut at 64 KiB, except drawings: the large sample drawings are
# fuzzed whole (TORVANE_FUZZ_MAX_LEN gives another bound).
max_len=65536
# Names match in any case (O9100.Mac, Preview.GCD). seed_tests: the test
# programs whose drawings and programs seed the target too.
seed_tests=()
case "$target" in
  dxf) patterns=('*.dxf'); max_len=1048576 ;;
  qrx) patterns=('*.qrx'); seed_tests=(drawfiles/test_drawfiles) ;;
  langdef) patterns=('*.ldf') ;;
  gccomp) patterns=('*.gcd' '*.mac' '*.cl' '*.cls'); seed_tests=(gccomp/test_gccomp progedit/test_progedit) ;;
  registry) patterns=('*.reg') ;;
  tasktexts) patterns=('*.gcd'); seed_tests=(shell/test_shell) ;;
  *) echo "usage: scripts/fuzz.sh dxf|qrx|langdef|gccomp|registry|tasktexts [SECONDS]" >&2; exit 2 ;;
esac

build=${TORVANE_FUZZ_BUILD_DIR:-$top/build-fuzz}
work=${TORVANE_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane-fuzz}/$target
samples=${TORVANE_SAMPLES_DIR:-$top/../shared/samples}

mapfile -t project_packages < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$top/scripts/packages.txt")
"$top/scripts/ensure-packages.sh" "${project_packages[@]}" clang libclang-rt-dev

flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" --parallel "${TORVANE_JOBS:-3}" --target "fuzz_$target" "${seed_tests[@]##*/}"

# Seeds: the project's own files of the kind, afresh each run; files of
# more than a megabyte are left out (the fuzzer would cut them).
mkdir -p "$work/corpus" "$work/artifacts"
rm -rf "$work/seeds"
mkdir -p "$work/seeds"
roots=("$top/tests" "$top/data" "$top/fuzz/seeds/$target")
[ "$target" = dxf ] && [ -d "$samples/dxf" ] && roots+=("$samples/dxf")
for root in "${roots[@]}"; do
  [ -d "$root" ] || continue
  for pattern in "${patterns[@]}"; do
    find "$root" -type f -iname "$pattern" -size -1024k -print0
  done
done | while IFS= read -r -d '' file; do
  cp "$file" "$work/seeds/$(echo "$file" | md5sum | cut -c1-12)-$(basename "$file")"
done
echo "seeds from the project's files: $(ls "$work/seeds" | wc -l)"

# The tests' own drawings and programs: their test programs run once more
# whenever they were rebuilt, each copying what it writes (named after its
# bytes) into test-seeds; failing tests do not matter here.
if [ ${#seed_tests[@]} -gt 0 ]; then
  kept="$work/test-seeds"
  stale=0
  [ -f "$kept/.made" ] || stale=1
  for test in "${seed_tests[@]}"; do
    [ "$build/tests/$test" -nt "$kept/.made" ] && stale=1
  done
  if [ "$stale" = 1 ]; then
    rm -rf "$kept"
    mkdir -p "$kept"
    for test in "${seed_tests[@]}"; do
      echo "gathering the drawings and programs of $test..."
      TORVANE_FUZZ_SEEDS="$kept" TORVANE_MESSAGE_AUTO=1 QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=0 \
        nice -n 19 "$build/tests/$test" --gtest_brief=1 >"$kept/$(basename "$test").log" 2>&1 || true
    done
    touch "$kept/.made"
  fi
  for pattern in "${patterns[@]}"; do
    find "$kept" -maxdepth 1 -type f -iname "$pattern" -exec cp -t "$work/seeds" {} +
  done
fi
echo "seeds: $(ls "$work/seeds" | wc -l) files, $(du -sk "$work/seeds" | cut -f1) KiB; corpus: $(ls "$work/corpus" | wc -l) files"

# Leaks inside the fuzzed process are faults too, except the GL driver's.
export LSAN_OPTIONS=suppressions=$top/scripts/sanitize-leaks.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
status=0
# Only what this run finds is stored: artifacts of earlier runs may have been
# stored, mended and renamed already.
started="$work/.run-started"
touch "$started"
nice -n 19 "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -runs="${TORVANE_FUZZ_RUNS:--1}" -timeout=5 -rss_limit_mb=2560 \
  -max_len="${TORVANE_FUZZ_MAX_LEN:-$max_len}" -dict="$top/fuzz/dict/$target.dict" \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
  "$work/corpus" "$work/seeds" 2>&1 | tee "$work/last-run.log" || status=$?

# What the run found becomes a regression case of the ordinary suite.
found=0
for artifact in "$work"/artifacts/*; do
  [ -f "$artifact" ] && [ "$artifact" -nt "$started" ] || continue
  case "$(basename "$artifact")" in crash-*|timeout-*|oom-*|leak-*) ;; *) continue ;; esac
  mkdir -p "$top/tests/fuzzcases/$target"
  if [ ! -f "$top/tests/fuzzcases/$target/$(basename "$artifact")" ]; then
    cp "$artifact" "$top/tests/fuzzcases/$target/"
    found=$((found + 1))
  fi
done
echo "corpus: $(ls "$work/corpus" | wc -l) files, $(du -sk "$work/corpus" | cut -f1) KiB; new faults stored: $found"
exit "$status"
