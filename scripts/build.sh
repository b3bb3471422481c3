#!/usr/bin/env bash
# build.sh <build-folder> [cmake options...] [--target <target>...]: configures (once) and builds
# with Ninja: everything, or only the targets named after --target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
options=()
targets=()
while (($#)); do
  if [ "$1" = --target ]; then
    shift
    targets=(--target "$@")
    break
  fi
  options+=("$1")
  shift
done
jobs=${ORVA_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" "${targets[@]}"
