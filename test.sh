#!/usr/bin/env bash
# Builds Skitters and runs every test: unit and end-to-end tests (among them the Debian package
# built and checked by lintian, desktop-file-validate and appstreamcli, and the manual page against
# --help), the unit tests again under the sanitizers, a short fuzz run of every reader of outside
# bytes, and a smoke run of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

skitters_install "${SKITTERS_BUILD_PACKAGES[@]}" "${SKITTERS_TEST_PACKAGES[@]}"
jobs=$(nproc)

echo "== build"
skitters_build default
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
skitters_build asan
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e

echo "== fuzzing every reader of outside bytes"
tools/fuzz.sh

echo "== benchmarks (smoke run)"
for bench in build/bench_*; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_min_time=0.01 >/dev/null || { echo "error: $bench failed" >&2; exit 1; }
  echo "ok: $bench"
done
QT_SCALE_FACTOR=2 build/bench_frame --benchmark_min_time=0.01 >/dev/null ||
  { echo "error: build/bench_frame at scale 2 failed" >&2; exit 1; }
echo "ok: build/bench_frame at scale 2"
echo "== all tests passed"
