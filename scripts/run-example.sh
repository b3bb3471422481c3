#!/usr/bin/env bash
# Sets up, builds, and runs the suite's programs on the bundled example in a fresh run folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec bash examples/run.sh "$root/build"
