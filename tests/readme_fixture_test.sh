#!/bin/sh
# readme_fixture_test.sh <readme_test.sh> <build> <clone> <scratch> <fixture README>: the README
# test reports every block of the fixture marked "<!-- caught -->", by its line, and no other;
# the failing command and the missing files are named; the summary block is compared.
set -u
runner=$1 build=$2 clone=$3 scratch=$4 fixture=$5
out=$(bash "$runner" commands "$build" "$clone" "$scratch" "$fixture" < /dev/null)
status=$?
failures=0
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }
[ "$status" -ne 0 ] || fail "the README test passed the fixture"
expected=$(awk '/<!-- caught -->/ {mark = 1; next} mark && /^```sh/ {print FNR} {mark = 0}' \
             "$fixture" | tr '\n' ' ')
reported=$(printf '%s\n' "$out" | sed -n 's/^FAILED: [^:]*:\([0-9][0-9]*\): .*/\1/p' |
           tr '\n' ' ')
[ "$expected" = "$reported" ] || fail "expected blocks at lines $expected, reported $reported"
for said in "exit status 1 of: false" "empty.txt missing.txt" "7 blocks run, 4 failed"; do
  printf '%s\n' "$out" | grep -qF "$said" || fail "not said: $said"
done
printf '%s\n' "$out" | grep -q 'missing or empty.*there.txt' && fail "there.txt reported missing"
# The summary: equal passes, a changed figure fails, no summary file is skipped (77).
printf 'Summary of the fixture\n  two lines\n' > "$scratch/summary-equal.txt"
printf 'Summary of the fixture\n  two lines.\n' > "$scratch/summary-differs.txt"
for case in "equal 0" "differs 1" "absent 77"; do
  set -- $case
  bash "$runner" summary "$fixture" "$scratch/summary-$1.txt" > /dev/null
  got=$?
  [ "$got" -eq "$2" ] || fail "summary $1: exit status $got, not $2"
done
[ "$failures" -eq 0 ] && echo "every failure of the fixture reported" || printf '%s\n' "$out"
exit "$failures"
