#!/usr/bin/env bash
# run.sh <build-folder>: runs the programs on the bundled example in out/example: korvel, baldix,
# fentar and grimso each with its version query, then a batch run from examples/start-end
# (defaults file and answers), checking that it writes its print file and ends with exit status 0. A program with answers of its own
# (answers-<program>.txt) takes those: baldix reads the system description file sys-BARGE.dat.
# Then the static run of examples/moored-barge: baldix on its batch command file, its status
# lines, and surge and heave from its result file against the hand solution (a difference fails
# the run). Then the dynamic part of examples/dynamic-run: fentar in batch on the
# initial-condition file baldix wrote, driven by the run-parameter file, a wave run of the barge
# in its JONSWAP sea; the standard deviations of the stored elevation and heave are printed
# beside the values the spectrum and the heave transfer function give (computed here in awk).
# Last, hulvet lists the statistics of the stored heave in batch. A failed run, or a heave
# standard deviation more than 10 % from that value, fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
example="$root/examples/start-end"
run="$root/out/example"
rm -rf "$run" && mkdir -p "$run" && cd "$run"
cp "$example/ORVA_DEF.DAT" "$example/sys-BARGE.dat" .

failed=0
# hulvet needs a time-series file: it runs on the dynamic run below.
for entry in korvel:prk-BARGE.lis baldix:prb-BARGE.lis fentar:prf-BARGE-CALM.lis \
             grimso:prg-BARGE-CALM.lis; do
  program=${entry%%:*}
  print_file=${entry#*:}
  exe="$build/bin/$program"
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
(cd moored-barge && "$build/bin/baldix" < /dev/null > baldix.screen 2>&1) || status=$?
statuses=$(grep -E '^ {0,11}-?[0-9]+$' moored-barge/baldix.screen | tr -s ' \n' ' ' || true)
echo "   exit status $status, status lines:${statuses}"
# Surge and heave of the barge from the static result file against the hand solution:
# x = (1000 - 200) / (100 + 300) = 2 where the elements balance, z = 0 where the buoyancy carries
# the weight (the restoring is referred to the unloaded position one draught up: C33 x 5 = m g).
psc=moored-barge/psc-BARGE-CALM.lis
if [ "$status" -ne 0 ] || [ ! -f "$psc" ]; then
  echo "   FAILED: no static result file (print file $run/moored-barge/prb-BARGE.lis)"
  failed=1
else
  read -r surge heave < <(awk '/^.IBDY/ {at = NR} at && NR == at + 5 {print $1, $3; exit}' "$psc")
  verdict=$(awk -v x="$surge" -v z="$heave" \
    'BEGIN {d1 = x - 2; d2 = z; print (d1 * d1 < 1e-6 && d2 * d2 < 1e-6) ? "ok" : "differ"}')
  echo "   surge $surge (hand solution 2.000), heave $heave (hand solution 0.000): $verdict"
  [ "$verdict" = ok ] || failed=1
  if [ -f moored-barge/ini-BARGE-CALM.qel ]; then
    echo "   initial-condition file written: moored-barge/ini-BARGE-CALM.qel"
  else
    echo "   FAILED: no initial-condition file"
    failed=1
  fi
fi

# series_stats <time-series file> <channel> <steps> <first>: the mean and the standard
# deviation of stored steps first..steps of one channel. The file holds 128-word records: record 1
# the control words (2: the number of entries, 3: the first record of the entry table), the table
# (record and length of each entry), and one entry per channel and block of steps; the number of
# channels is the entries over the blocks.
series_stats() {
  local file=$1 channel=$2 steps=$3 first=$4
  local -a key
  read -r -a key < <(od -A n -t d4 -N 12 "$file")
  local entries=${key[1]} table=${key[2]}
  od -A n -t d4 -v -j $(((table - 1) * 512)) -N $((8 * entries)) "$file" | tr -s ' ' '\n' |
    sed '/^$/d' | paste - - | awk -v steps="$steps" -v channel="$channel" -v entries="$entries" '
      NR == 1 { blocks = int((steps + $2 - 1) / $2); nchan = entries / blocks }
      NR >= channel && (NR - channel) % nchan == 0 { print $1, $2 }' |
    while read -r record length; do
      od -A n -t f4 -v -j $(((record - 1) * 512)) -N $((4 * length)) "$file"
    done | tr -s ' ' '\n' | sed '/^$/d' | awk -v steps="$steps" -v first="$first" '
      NR >= first && NR <= steps { n++; s += $1; s2 += $1 * $1 }
      END { if (n) { m = s / n; printf "%.4f %.4f\n", m, sqrt(s2 / n - m * m) } }'
}

# The dynamic part, in a folder of its own: its defaults file names the run-parameter file.
dynamic="$root/examples/dynamic-run"
echo "== fentar dynamic run (run-parameter file run-BARGE.par)"
# The initial-condition file of the moored barge's static run when the start-end run wrote none.
source_dir=.
[ ! -f ini-BARGE-CALM.qel ] && [ -f moored-barge/ini-BARGE-CALM.qel ] && source_dir=moored-barge
if [ ! -f "$source_dir/ini-BARGE-CALM.qel" ]; then
  echo "   FAILED: baldix wrote no initial-condition file ini-BARGE-CALM.qel"
  failed=1
elif [ -x "$build/bin/fentar" ]; then
  mkdir -p dynamic-run
  cp "$dynamic/ORVA_DEF.DAT" "$dynamic/run-BARGE.par" "$source_dir/ini-BARGE-CALM.qel" dynamic-run/
  [ -f "$source_dir/KvorlinForOrva.dat" ] && cp "$source_dir/KvorlinForOrva.dat" dynamic-run/
  status=0
  (cd dynamic-run && "$build/bin/fentar" < /dev/null > fentar.screen 2>&1) || status=$?
  steps=$(grep '@STATUS "Time domain simulation"' dynamic-run/fentar.screen | tail -n 1 || true)
  final=$(grep '@STATUS "FINISHED' dynamic-run/fentar.screen | tail -n 1 || true)
  tsf=dynamic-run/tsf-BARGE-CALM.ffi
  if [ "$status" -ne 0 ] || [ ! -f "$tsf" ]; then
    echo "   FAILED: fentar ended with exit status $status (${final:-no final status line})"
    echo "   (print file $run/dynamic-run/prf-BARGE-CALM.lis)"
    failed=1
  else
    echo "   steps run: ${steps:-none reported}"
    echo "   final status: ${final:-none reported}"
    # Stored, in this order: the force of each of the two elements, the global position (six;
    # heave is channel 5), the wave elevation at the barge (channel 9) and at the origin. The
    # statistics leave out the first 100 s, where the waves are faded in (50 s) and the start
    # dies out.
    nsteps=$(sed -n 's/^ *number_simulation_steps *= *\([0-9]*\).*/\1/p' "$dynamic/run-BARGE.par")
    read -r _ eta_std < <(series_stats "$tsf" 9 "$nsteps" 501)
    read -r _ heave_std < <(series_stats "$tsf" 5 "$nsteps" 501)
    # The sea and the barge of examples/moored-barge/sys-BARGE.dat: JONSWAP Hs 2 m, Tp 8 s,
    # gamma 3.3 (sigma 0.07 below the peak, 0.09 above); heave force C33 exp(-w^2 T / g) per metre
    # of wave amplitude on m + A33 = 15375 + 20000, B33 = 20000, C33 = 30165.75, T = 5. The
    # standard deviations are the square roots of the integrals of S(w) and of
    # S(w) |F(w) / (C33 - w^2 (m + A33) + i w B33)|^2 (midpoint rule, steps of 0.0005 rad/s).
    read -r eta_hand heave_hand < <(awk -v hs=2 -v tp=8 -v gamma=3.3 -v c33=30165.75 -v m=15375 \
        -v a33=20000 -v b33=20000 -v t=5 -v g=9.81 'BEGIN {
      pi = 3.14159265358979; wp = 2 * pi / tp; dw = 0.0005
      for (w = dw / 2; w < 10; w += dw) {
        sigma = w <= wp ? 0.07 : 0.09
        s = 5 / 16 * hs * hs * wp ^ 4 / w ^ 5 * exp(-1.25 * (wp / w) ^ 4) * \
            (1 - 0.287 * log(gamma)) * gamma ^ exp(-(w - wp) ^ 2 / (2 * sigma * sigma * wp * wp))
        f = c33 * exp(-w * w * t / g); re = c33 - w * w * (m + a33); im = w * b33
        m0 += s * dw; z0 += s * f * f / (re * re + im * im) * dw
      }
      printf "%.4f %.4f\n", sqrt(m0), sqrt(z0) }')
    verdict=$(awk -v a="${heave_std:-0}" -v b="$heave_hand" \
      'BEGIN {r = a / b; print (r > 0.9 && r < 1.1) ? "ok" : "differ"}')
    echo "   wave elevation: standard deviation ${eta_std:-none} m (spectrum: $eta_hand m)"
    echo "   heave: standard deviation ${heave_std:-none} m (spectrum and transfer function:" \
         "$heave_hand m): $verdict"
    [ "$verdict" = ok ] || failed=1
    # hulvet in batch on the run: item 3, the statistics of the heave (body 1, type 29,
    # channel 3), then the end.
    echo "== hulvet statistics of the heave"
    status=0
    (cd dynamic-run && printf '3\n1 29 3\n\n99\n' | "$build/bin/hulvet" > hulvet.screen 2>&1) ||
      status=$?
    if [ "$status" -ne 0 ] || [ ! -s dynamic-run/prh-BARGE-CALM.lis ]; then
      echo "   FAILED: hulvet ended with exit status $status (screen output in" \
           "$run/dynamic-run/hulvet.screen)"
      failed=1
    else
      echo "   exit status 0, print file dynamic-run/prh-BARGE-CALM.lis"
      grep -m1 'ZGtranslation' dynamic-run/hulvet.screen || true
    fi
  fi
fi

if [ "$failed" -ne 0 ]; then
  echo "example run FAILED in $run"
  exit 1
fi
echo "example run finished in $run: five programs started, wrote their print files and ended"
