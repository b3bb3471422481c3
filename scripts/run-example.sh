#!/usr/bin/env bash
# Sets up, builds the optimised libraries, programs and benchmarks, and runs the suite's programs on the bundled example in a fresh run folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --target orva_libraries orva_programs orva_benchmarks
exec bash examples/run.sh "$root/build"
