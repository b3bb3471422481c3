#!/bin/sh
# folder_deps_test.sh <check script> <fixtures> <tmp>: the check passes the sound fixture tree
# silently, and on each case (the sound tree with the case's files laid over it) fails, printing
# exactly the lines of the case's expected file.
set -u
check=$1
fixtures=$2
tmp=$3
failures=0
rm -rf "$tmp"
mkdir -p "$tmp"
out=$(bash "$check" "$fixtures/sound" 2>&1)
if [ $? -ne 0 ] || [ -n "$out" ]; then
  echo "FAILED: the sound tree did not pass"
  printf '%s\n' "$out"
  failures=$((failures + 1))
fi
for case in "$fixtures"/cases/*/; do
  name=$(basename "$case")
  tree=$tmp/$name
  cp -R "$fixtures/sound" "$tree"
  (cd "$case" && find . -type f ! -name expected | while read -r f; do
     mkdir -p "$tree/$(dirname "$f")" && cp "$f" "$tree/$f"
   done)
  out=$(bash "$check" "$tree" 2>/dev/null)
  status=$?
  if [ "$status" -eq 0 ]; then
    echo "FAILED: $name: the check passed"
    failures=$((failures + 1))
  fi
  expected=$(sort "$case/expected")
  reported=$(printf '%s\n' "$out" | sort)
  if [ "$expected" != "$reported" ]; then
    echo "FAILED: $name: expected"
    printf '%s\n' "$expected"
    echo "reported"
    printf '%s\n' "$reported"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every wrong form reported"
exit "$failures"
