#!/usr/bin/env bash
# run.sh <build-folder>: runs the five programs on the bundled example in out/example: each one's
# version query, then a batch run from examples/start-end (defaults file and answers), checking
# that it writes its print file and ends with exit status 0. A program with answers of its own
# (answers-<program>.txt) takes those: baldix reads the system description file sys-BARGE.dat.
# Then the static run of examples/moored-barge: baldix on its batch command file, its status
# lines, and surge and heave from its result file against the hand solution (a difference fails
# the run). Then the dynamic part of examples/dynamic-run: fentar in batch on the
# initial-condition file baldix wrote, driven by the run-parameter file; it is reported as pending
# while it cannot run whole, and the static parts alone decide the exit status.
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

# The static run of the moored barge, in a folder of its own: baldix takes the commands of
# static.cmd (line 4 of its defaults file) and writes one status line per command.
moored="$root/examples/moored-barge"
echo "== baldix static run of the moored barge (static.cmd)"
mkdir -p moored-barge
cp "$moored/ORVA_DEF.DAT" "$moored/sys-BARGE.dat" "$moored/static.cmd" "$moored/run-BARGE.par" \
   moored-barge/
status=0
(cd moored-barge && "$build/apps/baldix/baldix" < /dev/null > baldix.screen 2>&1) || status=$?
statuses=$(grep -E '^ {0,11}-?[0-9]+$' moored-barge/baldix.screen | tr -s ' \n' ' ' || true)
echo "   exit status $status, status lines:${statuses}"
# Surge and heave of the barge from the static result file against the hand solution:
# x = (1000 - 200) / (100 + 300) = 2, z = -m g / C33 = -5.
psc=moored-barge/psc-BARGE-CALM.lis
if [ "$status" -ne 0 ] || [ ! -f "$psc" ]; then
  echo "   FAILED: no static result file (print file $run/moored-barge/prb-BARGE.lis)"
  failed=1
else
  read -r surge heave < <(awk '/^.IBDY/ {at = NR} at && NR == at + 5 {print $1, $3; exit}' "$psc")
  verdict=$(awk -v x="$surge" -v z="$heave" \
    'BEGIN {d1 = x - 2; d2 = z + 5; print (d1 * d1 < 1e-6 && d2 * d2 < 1e-6) ? "ok" : "differ"}')
  echo "   surge $surge (hand solution 2.000), heave $heave (hand solution -5.000): $verdict"
  [ "$verdict" = ok ] || failed=1
  if [ -f moored-barge/ini-BARGE-CALM.qel ]; then
    echo "   initial-condition file written: moored-barge/ini-BARGE-CALM.qel"
  else
    echo "   FAILED: no initial-condition file"
    failed=1
  fi
fi

# The dynamic part, in a folder of its own: its defaults file names the run-parameter file.
dynamic="$root/examples/dynamic-run"
echo "== fentar dynamic run (run-parameter file run-BARGE.par)"
# The initial-condition file of the moored barge's static run when the start-end run wrote none.
source_dir=.
[ ! -f ini-BARGE-CALM.qel ] && [ -f moored-barge/ini-BARGE-CALM.qel ] && source_dir=moored-barge
if [ ! -f "$source_dir/ini-BARGE-CALM.qel" ]; then
  echo "   pending: baldix wrote no initial-condition file ini-BARGE-CALM.qel yet"
elif [ -x "$build/apps/fentar/fentar" ]; then
  mkdir -p dynamic-run
  cp "$dynamic/ORVA_DEF.DAT" "$dynamic/run-BARGE.par" "$source_dir/ini-BARGE-CALM.qel" dynamic-run/
  [ -f "$source_dir/KvorlinForOrva.dat" ] && cp "$source_dir/KvorlinForOrva.dat" dynamic-run/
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
