#!/usr/bin/env bash
# run-tests.sh [--all]: sets up, then builds the AddressSanitizer + UndefinedBehaviorSanitizer
# configuration (build-asan/) with the test programs and the benchmarks, runs the bundled example
# on its programs and every unit and end-to-end test there. This is what CI runs: one build, so
# that it stays within its time on two cores.
# --all: first the optimised configuration (build/, RelWithDebInfo) with its test programs, built
# file by file as a developer builds it, with the example and every test there too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
all=0
case "${1:-}" in
  --all) all=1 ;;
  "") ;;
  *) echo "usage: $0 [--all]" >&2; exit 2 ;;
esac
# ghostscript: the tests render the plot files that the plotting device writes. FFTW's
# single-precision and SuiteSparse's development packages (found through pkg-config and by path)
# are what the optional benchmark comparisons and side-by-side programs build on: installed
# here, every program and benchmark that any machine can build is compiled.
bash scripts/setup.sh ghostscript pkg-config libfftw3-dev libsuitesparse-dev
jobs=${ORVA_JOBS:-$(nproc 2>/dev/null || echo 2)}
if ((all)); then
  bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_TESTS=ON
  bash examples/run.sh "$root/build"
  ctest --test-dir build -j "$jobs" --output-on-failure --timeout 900
fi
# The test sources build in unity batches here; the optimised build above compiles each alone.
# The benchmarks are compiled and linked here too, not run: CI builds no other configuration.
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_SANITIZE=ON \
  -DORVA_UNITY_TESTS=ON -DORVA_BENCHMARKS=ON
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
bash examples/run.sh "$root/build-asan"
ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900
