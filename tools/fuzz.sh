#!/usr/bin/env bash
# A short fuzz run of every reader of bytes from outside the program: builds the fuzz targets with
# clang in build-fuzz, makes their seed files with the data tool and runs each target for a few
# seconds. Fails on any crash, hang, leak, huge allocation or sanitizer report.
#   tools/fuzz.sh [SECONDS]   (12 seconds a target unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-12}
build=$PWD/build-fuzz  # absolute: some targets work in a scratch directory of their own
targets=(picture_collection wave_collection hall_of_fame sound_settings screen_bitmap game)

echo "== fuzz build (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKITTERS_TESTS=OFF -DSKITTERS_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target mkdata "${targets[@]/#/fuzz_}"

# The data tool is instrumented too; what it keeps until exit (fonts, Qt) is no concern here.
seeds=$build/fuzz-seeds
rm -rf "$seeds"
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$build/mkdata" --seeds "$seeds"

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  artifacts=$build/fuzz-artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  log=$build/fuzz-$target.log
  echo "== fuzz_$target (${seconds}s)"
  if "$build/fuzz_$target" "$corpus" "$seeds/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -timeout=5 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+.*DONE' "$log" | tr '\n' ' '
    echo
  else
    echo "error: fuzz_$target found a fault; the input is in $artifacts, the report in $log" >&2
    grep -E 'ERROR|SUMMARY|runtime error|^    #[0-9] ' "$log" | head -n 20 >&2
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "error: faults found by: ${failed[*]}" >&2
  exit 1
fi
echo "== fuzzing found nothing"
