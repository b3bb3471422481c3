#!/usr/bin/env bash
# Sets up, builds the optimised libraries and programs, and runs the suite's programs on the
# bundled example in a fresh run folder. It builds only what it runs: a benchmark that does not
# build on this machine never stops it (build them with --target orva_benchmarks).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --target orva_libraries orva_programs
exec bash examples/run.sh "$root/build"
