#!/usr/bin/env bash
# run.sh <build-folder>: runs the programs that exist on the bundled example, in out/example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
run="$root/out/example"
rm -rf "$run" && mkdir -p "$run" && cd "$run"
ran=0
for program in korvel baldix fentar grimso hulvet; do
  exe="$build/apps/$program/$program"
  [ -x "$exe" ] || continue
  echo "== $program --version"
  "$exe" --version
  ran=$((ran + 1))
done
echo "example run finished in $run ($ran programs run)"
