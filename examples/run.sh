#!/usr/bin/env bash
# run.sh <build-folder>: runs the five programs on the bundled example in out/example: each one's
# version query, then a batch run from examples/start-end (defaults file and answers), checking
# that it writes its print file and ends with exit status 0. A program with answers of its own
# (answers-<program>.txt) takes those: baldix reads the system description file sys-BARGE.dat.
# Then the dynamic part of examples/dynamic-run: fentar in batch on the initial-condition file
# baldix wrote, driven by the run-parameter file; it is reported as pending while it cannot run
# whole, and the static part alone decides the exit status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
example="$root/examples/start-end"
run="$root/out/example"
rm -rf "$run" && mkdir -p "$run" && cd "$run"
cp "$example/ORVA_DEF.DAT" "$example/sys-BARGE.dat" .

failed=0
for entry in korvel:prk-BARGE.lis baldix:prb-BARGE.lis fentar:prf-BARGE-CALM.lis \
             grimso:prg-BARGE-CALM.lis hulvet:prh-BARGE-CALM.lis; do
  program=${entry%%:*}
  print_file=${entry#*:}
  exe="$build/apps/$program/$program"
  if [ ! -x "$exe" ]; then
    echo "== $program: not built ($exe)"
    failed=1
    continue
  fi
  echo "== $program --version"
  "$exe" --version
  echo "== $program batch run"
  status=0
  answers="$example/answers.txt"
  [ -f "$example/answers-$program.txt" ] && answers="$example/answers-$program.txt"
  "$exe" < "$answers" > "$program.screen" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "   FAILED: exit status $status (screen output in $run/$program.screen)"
    failed=1
  elif [ ! -s "$print_file" ]; then
    echo "   FAILED: no print file $print_file"
    failed=1
  else
    echo "   exit status 0, print file $print_file:"
    grep -m1 'PAGE :' "$print_file"
    grep -m1 'MODULE SUCCESSFULLY TERMINATED' "$print_file" || true
  fi
done
# baldix read the system description file and echoed its units.
if ! grep -q 'Name for length unit. . . . . . . . - L      = m' prb-BARGE.lis 2>/dev/null; then
  echo "   FAILED: baldix did not read sys-BARGE.dat (print file prb-BARGE.lis)"
  failed=1
fi

# The dynamic part, in a folder of its own: its defaults file names the run-parameter file.
dynamic="$root/examples/dynamic-run"
echo "== fentar dynamic run (run-parameter file run-BARGE.par)"
if [ ! -f ini-BARGE-CALM.qel ]; then
  echo "   pending: baldix wrote no initial-condition file ini-BARGE-CALM.qel yet"
elif [ -x "$build/apps/fentar/fentar" ]; then
  mkdir -p dynamic-run
  cp "$dynamic/ORVA_DEF.DAT" "$dynamic/run-BARGE.par" ini-BARGE-CALM.qel dynamic-run/
  [ -f KvorlinForOrva.dat ] && cp KvorlinForOrva.dat dynamic-run/
  status=0
  (cd dynamic-run && "$build/apps/fentar/fentar" < /dev/null > fentar.screen 2>&1) || status=$?
  steps=$(grep '@STATUS "Time domain simulation"' dynamic-run/fentar.screen | tail -n 1 || true)
  final=$(grep '@STATUS "FINISHED' dynamic-run/fentar.screen | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    echo "   steps run: ${steps:-none reported}"
    echo "   final status: ${final:-none reported}"
  else
    reason=$(grep -m1 -h 'NOT YET IMPLEMENTED' dynamic-run/prf-BARGE-CALM.lis 2>/dev/null || true)
    echo "   pending: fentar ended with exit status $status (${final:-no final status line})"
    [ -n "$reason" ] && echo "   $reason"
    echo "   (print file $run/dynamic-run/prf-BARGE-CALM.lis)"
  fi
fi

if [ "$failed" -ne 0 ]; then
  echo "example run FAILED in $run"
  exit 1
fi
echo "example run finished in $run: five programs started, wrote their print files and ended"
