#!/bin/sh
# record_literals_test.sh <check script> <forms file> [layout header]: the check reports every
# line of the forms file marked "caught", by its line number, and nothing else, and fails on it;
# it passes the layout header, whose helpers may make words from numbers.
set -u
check=$1
forms=$2
header=${3:-}
out=$(bash "$check" "$forms" 2>/dev/null)
status=$?
failures=0
if [ "$status" -eq 0 ]; then
  echo "FAILED: the check passed the forms file"
  failures=$((failures + 1))
fi
expected=$(grep -n '// caught' "$forms" | cut -d: -f1 | sort -n | tr '\n' ' ')
reported=$(printf '%s\n' "$out" | sed -n 's/^[^:]*:\([0-9][0-9]*\): .*/\1/p' | sort -n | uniq |
           tr '\n' ' ')
if [ "$expected" != "$reported" ]; then
  echo "FAILED: expected lines $expected, reported $reported"
  printf '%s\n' "$out"
  failures=$((failures + 1))
fi
if [ -n "$header" ] && ! out=$(bash "$check" "$header" 2>&1); then
  echo "FAILED: the check reported the layout header"
  printf '%s\n' "$out"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "all forms reported"
exit "$failures"
