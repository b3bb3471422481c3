#!/usr/bin/env bash
# Sets up, then builds each configuration once and tests it:
#  - optimised (RelWithDebInfo, build/): the libraries, programs and benchmarks, without the test
#    programs; the bundled example runs on these programs;
#  - AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/): everything with the tests, and
#    every unit and end-to-end test runs there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=${ORVA_JOBS:-$(nproc 2>/dev/null || echo 2)}
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --target orva_libraries orva_programs orva_benchmarks
bash examples/run.sh "$root/build"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900
