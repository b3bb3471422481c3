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
# Then hulvet lists the statistics of the stored heave in batch. Last, the whole chain on the
# moored vessel of examples/moored-vessel (its README tells the steps): korvel imports the body
# from a WAMIT listing, baldix finds its equilibrium and natural periods, fentar runs it in its
# sea state, grimso lists the channels and gives the statistics of surge, heave, pitch and the
# most loaded line's tension, hulvet exports them to a MATLAB script, grimso plots 200 s of the
# heave and its spectrum into PostScript files (and, where ghostscript is installed, a PNG of each;
# the elevation's spectral peak against the sea's peak frequency); the summary at the end
# gives the equilibrium, the line tensions, the natural periods, the statistics and the heave's
# standard deviation beside its frequency-domain value. A failed run, or a heave standard
# deviation more than 10 % from its value (in either part), fails the run.
# After it, examples/new-system: korvel imports the same listing into a system description file
# that did not exist, and baldix's equilibrium heave on it is checked against the hand value.
# Then examples/wind-turbine: baldix and fentar on a turning rotor, its mean thrust and power
# against blade-element momentum theory by hand (bem.awk).
# A file fort.<unit> anywhere in out/example (a program wrote to a unit that held no file) fails
# the run.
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

# series_values <time-series file> <channel> <steps>: the stored values of steps 1..steps of one
# channel, one a line. The file holds 128-word records: record 1 the control words (2: the number
# of entries, 3: the first record of the entry table), the table (record and length of each
# entry), and one entry per channel and block of steps; the number of channels is the entries
# over the blocks.
series_values() {
  local file=$1 channel=$2 steps=$3
  local -a key
  read -r -a key < <(od -A n -t d4 -N 12 "$file")
  local entries=${key[1]} table=${key[2]}
  od -A n -t d4 -v -j $(((table - 1) * 512)) -N $((8 * entries)) "$file" | tr -s ' ' '\n' |
    sed '/^$/d' | paste - - | awk -v steps="$steps" -v channel="$channel" -v entries="$entries" '
      NR == 1 { blocks = int((steps + $2 - 1) / $2); nchan = entries / blocks }
      NR >= channel && (NR - channel) % nchan == 0 { print $1, $2 }' |
    while read -r record length; do
      od -A n -t f4 -v -j $(((record - 1) * 512)) -N $((4 * length)) "$file"
    done | tr -s ' ' '\n' | sed '/^$/d' | sed -n "1,${steps}p"
}
# series_stats <time-series file> <channel> <steps> <first>: the mean and the standard
# deviation of stored steps first..steps of one channel.
series_stats() {
  local file=$1 channel=$2 steps=$3 first=$4
  series_values "$file" "$channel" "$steps" | awk -v first="$first" '
    NR >= first { n++; s += $1; s2 += $1 * $1 }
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

# The whole chain on the moored vessel of examples/moored-vessel, in a folder of its own:
# korvel's import of the body into the system description file, baldix's static equilibrium and
# natural periods (batch command file static.cmd), fentar's run in the sea state (run-parameter
# file run-VESSEL.par:
# 100 s of lead-in, then ORVA_VESSEL_STEPS steps of 0.2 s, by default 8192, 27.3 minutes),
# grimso's listing and statistics of surge, heave, pitch and the most loaded line's tension, and
# hulvet's export of those four series to a MATLAB script. The launcher's run script writes a
# defaults file of its own that makes every run it starts an interactive one, so the chain runs
# the programs in turn with the folder's defaults file (line 4 the command file, line 5 the
# run-parameter file).
vessel="$root/examples/moored-vessel"
vdir=moored-vessel
lead=500
analysed=${ORVA_VESSEL_STEPS:-8192}
vessel_failed=0
vessel_fail() {
  echo "   FAILED: $*"
  vessel_failed=1
  failed=1
}
# run_program <program> <input file or /dev/null>: the program in $vdir, its screen in
# <program>.screen; prints and returns its exit status.
run_program() {
  local status=0
  (cd "$vdir" && "$build/bin/$1" < "$2" > "$1.screen" 2>&1) || status=$?
  echo "   exit status $status"
  return "$status"
}
case $analysed in
  '' | *[!0-9]*) analysed=0 ;;
esac
mkdir -p "$vdir"
echo "== moored vessel: the whole chain in $run/$vdir"
if [ "$analysed" -lt 1024 ]; then
  vessel_fail "ORVA_VESSEL_STEPS must be a whole number of at least 1024" \
              "(is '${ORVA_VESSEL_STEPS:-}')"
fi
steps_run=$((lead + analysed))
power=10
while [ $((1 << power)) -lt "$steps_run" ]; do power=$((power + 1)); done
if [ "$vessel_failed" -eq 0 ]; then
  # korvel imports the barge from the WAMIT listing import/box-barge.out into sys-VESSEL.dat, in
  # a folder of its own (its defaults file names no command file: that would change its start
  # questions): it rewrites the body VESSEL, the first of the file, with the listing's mass,
  # hydrostatics, added mass, retardation functions, wave forces and drift, and keeps the rest.
  echo "== korvel: the barge imported from the WAMIT listing import/box-barge.out"
  mkdir -p "$vdir/import"
  missing=
  for file in import/ORVA_DEF.DAT import/answers-korvel.txt import/box-barge.out \
              heave-frequency-domain.awk; do
    [ -f "$vessel/$file" ] || missing="$missing $file"
  done
  if [ -n "$missing" ]; then
    vessel_fail "the import's files are missing from $vessel:$missing"
  else
    cp "$vessel/import/ORVA_DEF.DAT" "$vessel/import/box-barge.out" \
       "$vessel/import/answers-korvel.txt" "$vessel/sys-VESSEL.dat" "$vdir/import/"
    (cd "$vdir/import" && "$build/bin/korvel" < answers-korvel.txt > korvel.screen 2>&1) &&
      echo "   exit status 0" || vessel_fail "korvel (print file $run/$vdir/import/prk-VESSEL.lis)"
    grep -q '^RETARDATION FUNCTION' "$vdir/import/sys-VESSEL.dat" ||
      vessel_fail "korvel wrote no imported body into sys-VESSEL.dat"
  fi
fi
if [ "$vessel_failed" -eq 0 ]; then
  cp "$vessel/ORVA_DEF.DAT" "$vessel/static.cmd" "$vdir/import/sys-VESSEL.dat" "$vdir/"
  sed -e "s/^number_simulation_steps *=.*/number_simulation_steps = $steps_run/" \
      -e "s/^power_of_2_fft *=.*/power_of_2_fft = $power/" "$vessel/run-VESSEL.par" \
      > "$vdir/run-VESSEL.par"
  echo "== baldix: static equilibrium and natural periods (static.cmd)"
  if ! run_program baldix /dev/null; then
    vessel_fail "baldix (print file $run/$vdir/prb-VESSEL.lis)"
  fi
  statuses=$(grep -E '^ {0,11}-?[0-9]+$' "$vdir/baldix.screen" | tr -s ' \n' ' ' || true)
  echo "   status lines:${statuses}"
  [ "$(echo $statuses | tr -d ' 0')" = "" ] || vessel_fail "a command did not succeed"
  psc=$vdir/psc-VESSEL-OPER.lis
  eig=$vdir/eig-VESSEL-OPER.lis
  [ -f "$psc" ] && [ -f "$eig" ] && [ -f "$vdir/ini-VESSEL-OPER.qel" ] ||
    vessel_fail "baldix wrote no result, eigenvalue or initial-condition file"
fi
if [ "$vessel_failed" -eq 0 ]; then
  # The equilibrium position (x, y, z, roll, pitch, yaw), then each line's tension: the first
  # column of the element forces.
  read -r -a position < <(awk '/^.IBDY/ {at = NR} at && NR == at + 5 {print; exit}' "$psc")
  read -r -a tensions < <(awk '/^.Element forces/ {on = 1; next} on && NF == 7 {printf "%s ", $1}
                               on && NF != 7 {exit} END {print ""}' "$psc")
  # The most loaded line: the largest tension, the first of equal ones.
  line=$(printf '%s\n' "${tensions[@]}" | awk '$1 > max + 1e-6 * max || NR == 1 {max = $1; n = NR}
                                               END {print n}')
  echo "== fentar: $steps_run steps of 0.2 s (run-VESSEL.par)"
  if ! run_program fentar /dev/null; then
    vessel_fail "fentar (print file $run/$vdir/prf-VESSEL-OPER.lis)"
  fi
  grep '@STATUS "FINISHED' "$vdir/fentar.screen" | tail -n 1 | sed 's/^/   /' || true
  [ -f "$vdir/tsf-VESSEL-OPER.ffi" ] || vessel_fail "fentar wrote no time-series file"
fi
if [ "$vessel_failed" -eq 0 ]; then
  # grimso and hulvet take the answers of answers-grimso.txt and answers-hulvet.txt (the
  # README tells them): line 1, the most loaded one, and the window of 8192 steps from step 501,
  # which another ORVA_VESSEL_STEPS changes in the copy.
  if [ "$line" != 1 ]; then
    vessel_fail "the most loaded line is line $line; the answers analyse line 1"
  fi
  sed "s/^8192\$/$analysed/" "$vessel/answers-grimso.txt" > "$vdir/answers-grimso.txt"
  cp "$vessel/answers-hulvet.txt" "$vdir/"
  echo "== grimso: the stored channels and the statistics of surge, heave, pitch and line $line"
  run_program grimso answers-grimso.txt ||
    vessel_fail "grimso (print file $run/$vdir/prg-VESSEL-OPER.lis)"
  sed -n '/Summary of responses stored/,/Further information/p' "$vdir/grimso.screen" |
    sed -e '$d' -e '/^ *$/d' -e 's/^/ /'
  # Per channel, in the order analysed: mean, standard deviation, largest and smallest value of
  # the statistics, the zero-crossing period of the spectrum.
  stats=$(awk '/Statistics of samplings points/ {k++; next}
               / - AVERAG =/ {mean[k] = $NF ~ /^\(/ ? $(NF - 1) : $NF}
               / - STADEV =/ && !(k in sd) {sd[k] = $(NF - 1)}
               / - RMAX   =/ {mx[k] = $(NF - 1)}
               / - RMIN   =/ {mn[k] = $(NF - 1)}
               / - TZ     =/ {tz[k] = $(NF - 1)}
               END {for (i = 1; i <= k; i++) print mean[i], sd[i], mx[i], mn[i], tz[i]}' \
          "$vdir/prg-VESSEL-OPER.lis" 2> /dev/null || true)
  [ "$(echo "$stats" | awk 'NF == 5' | wc -l)" -eq 4 ] ||
    vessel_fail "grimso's print file holds no statistics of the four channels"
  echo "== hulvet: surge, heave, pitch and line $line exported to the MATLAB script vessel.m"
  run_program hulvet answers-hulvet.txt || vessel_fail "hulvet (screen in $run/$vdir/hulvet.screen)"
  exported=$(sed -n 's/^% Number of series : *\([0-9]*\)/\1/p' "$vdir/vessel.m" 2> /dev/null)
  samples=$(sed -n 's/^nsamp *= *\([0-9]*\).*/\1/p' "$vdir/vessel.m" 2> /dev/null)
  if [ "${exported:-0}" -eq 4 ] && [ "${samples:-0}" -eq "$steps_run" ]; then
    echo "   $vdir/vessel.m: 4 series of $samples samples"
  else
    vessel_fail "vessel.m does not hold the four series"
  fi
  # grimso plots 200 s of the heave (1000 steps from step 501) through the plot editor on the
  # plotting device, in a folder of its own: the PostScript file orva.plt and, where ghostscript
  # is installed, heave.png made from it (the README shows that picture, kept in docs/).
  echo "== grimso: 200 s of the heave plotted into $vdir/plot/orva.plt"
  mkdir -p "$vdir/plot"
  cp "$vdir/ORVA_DEF.DAT" "$vdir/ini-VESSEL-OPER.qel" "$vdir/pre-VESSEL-OPER.qel" \
     "$vdir/tsf-VESSEL-OPER.ffi" "$vdir/plot/"
  printf '%s\n' '@ FILE 2' Y 1 N N N 3 1 1 29 3 2 1 3 1000 501 1 6 1 Y '' '' 'Heave (m)' 2 0 \
    0 99 > "$vdir/plot/answers-grimso.txt"
  status=0
  (cd "$vdir/plot" && "$build/bin/grimso" < answers-grimso.txt > grimso.screen 2>&1) || status=$?
  echo "   exit status $status"
  if [ "$status" -ne 0 ] || ! grep -q '^%%Pages: 1$' "$vdir/plot/orva.plt" 2> /dev/null; then
    vessel_fail "grimso wrote no heave plot (screen in $run/$vdir/plot/grimso.screen)"
  elif command -v gs > /dev/null 2>&1; then
    if gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r50 -dTextAlphaBits=4 \
         -dGraphicsAlphaBits=4 -sOutputFile="$vdir/plot/heave.png" "$vdir/plot/orva.plt" \
         < /dev/null > "$vdir/plot/gs.log" 2>&1 && [ ! -s "$vdir/plot/gs.log" ]; then
      echo "   $vdir/plot/orva.plt: 1 page, drawn into $vdir/plot/heave.png"
    else
      vessel_fail "ghostscript did not render $vdir/plot/orva.plt (see $vdir/plot/gs.log)"
    fi
  else
    echo "   $vdir/plot/orva.plt: 1 page (ghostscript is not installed: no PNG)"
  fi
  # grimso's spectral analysis of the heave over the analysed window (smoothing MSM 5: the
  # frequency step is 5 times 2 pi / the window's length), plotted into spectrum/orva.plt and,
  # where ghostscript is installed, heave-spectrum.png; then the wave elevation at the vessel,
  # not plotted. Print amount 3 puts both spectra's tables into the print file: the elevation's
  # peak must lie within one frequency step of the sea's peak frequency 2 pi / 9 s.
  echo "== grimso: the spectrum of the heave plotted into $vdir/spectrum/orva.plt"
  mkdir -p "$vdir/spectrum"
  cp "$vdir/ORVA_DEF.DAT" "$vdir/ini-VESSEL-OPER.qel" "$vdir/pre-VESSEL-OPER.qel" \
     "$vdir/tsf-VESSEL-OPER.ffi" "$vdir/spectrum/"
  printf '%s\n' '@ FILE 3' Y 1 N N N 3 1 1 29 3 3 "$analysed" 501 1 2 3 5 '' 6 Y '' '' \
    'Heave spectrum (m2 s/rad)' 2 0 1 1 2 1 3 "$analysed" 501 1 2 3 5 '' 6 N 0 99 \
    > "$vdir/spectrum/answers-grimso.txt"
  status=0
  (cd "$vdir/spectrum" && "$build/bin/grimso" < answers-grimso.txt > grimso.screen 2>&1) ||
    status=$?
  echo "   exit status $status"
  if [ "$status" -ne 0 ] || ! grep -q '^%%Pages: 1$' "$vdir/spectrum/orva.plt" 2> /dev/null; then
    vessel_fail "grimso wrote no spectrum plot (screen in $run/$vdir/spectrum/grimso.screen)"
  elif command -v gs > /dev/null 2>&1; then
    if gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r50 -dTextAlphaBits=4 \
         -dGraphicsAlphaBits=4 -sOutputFile="$vdir/spectrum/heave-spectrum.png" \
         "$vdir/spectrum/orva.plt" < /dev/null > "$vdir/spectrum/gs.log" 2>&1 &&
       [ ! -s "$vdir/spectrum/gs.log" ]; then
      echo "   $vdir/spectrum/orva.plt: 1 page, drawn into $vdir/spectrum/heave-spectrum.png"
    else
      vessel_fail "ghostscript did not render $vdir/spectrum/orva.plt (see $vdir/spectrum/gs.log)"
    fi
  else
    echo "   $vdir/spectrum/orva.plt: 1 page (ghostscript is not installed: no PNG)"
  fi
  # Per spectrum (heave, elevation): the frequency of the largest ordinate, and the step.
  peaks=$(awk '/Identification of response :/ {k++; n = 0; next}
               /FREQUENCY +SPECTRUM/ {on = 1; next}
               on && NF == 2 && $1 ~ /^[0-9.]+E[-+][0-9]+$/ {
                 n++; if (n == 2) step[k] = $1 - f1; if (n == 1) f1 = $1
                 if (n == 1 || $2 + 0 > big[k]) {big[k] = $2 + 0; at[k] = $1 + 0}}
               END {for (i = 1; i <= k; i++) printf "%.4f %.4f\n", at[i], step[i]}' \
          "$vdir/spectrum/prg-VESSEL-OPER.lis" 2> /dev/null || true)
  read -r heave_peak _ < <(echo "$peaks" | sed -n 1p) || true
  read -r eta_peak eta_step < <(echo "$peaks" | sed -n 2p) || true
  if [ -z "${eta_step:-}" ]; then
    vessel_fail "grimso's print file holds no spectra of the heave and the elevation"
  else
    verdict=$(awk -v f="$eta_peak" -v d="$eta_step" 'BEGIN {
      wp = 2 * 3.14159265358979 / 9; e = f - wp; e = e < 0 ? -e : e
      printf "%s", e <= d ? "ok" : "missed"}')
    echo "   spectral peaks: heave $heave_peak rad/s; wave elevation $eta_peak rad/s" \
         "(sea 2 pi / 9 s = 0.6981 rad/s, step $eta_step rad/s): $verdict"
    [ "$verdict" = ok ] ||
      vessel_fail "the elevation's spectral peak is more than one frequency step from 2 pi / 9 s"
  fi
fi
if [ "$vessel_failed" -eq 0 ]; then
  # The heave in the frequency domain: the sea state's JONSWAP spectrum through the heave
  # transfer function of the imported listing (its added mass, damping and exciting force at
  # the heading of 180 degrees) with the linear heave damping of sys-VESSEL.dat added.
  blin=$(awk '/^LINE DAMP/ {at = NR} at && NR == at + 5 {print $3; exit}' "$vdir/sys-VESSEL.dat")
  heave_fd=$(awk -v hs=2.5 -v tp=9 -v gamma=3.3 -v heading=180 -v blin="$blin" \
               -f "$vessel/heave-frequency-domain.awk" "$vdir/import/box-barge.out" || true)
  heave_sd=$(echo "$stats" | awk 'NR == 2 {print $2}')
  [ -n "$heave_fd" ] || vessel_fail "no frequency-domain heave from heave-frequency-domain.awk"
fi
if [ "$vessel_failed" -eq 0 ]; then
  echo ""
  # The summary also goes to summary.txt, which the README test compares with the README's.
  {
  echo "Summary of the moored vessel VESSEL in condition OPER (JONSWAP Hs 2.5 m, Tp 9 s;"
  echo "wind 15 m/s, current 0.5 m/s, all from ahead):"
  awk -v p="${position[*]}" 'BEGIN {
    split(p, x, " ")
    printf "  static equilibrium: surge %.3f m, sway %.3f m, heave %.3f m,\n", x[1], x[2], x[3]
    printf "                      roll %.3f, pitch %.3f, yaw %.3f deg\n", x[4], x[5], x[6] }'
  printf '%s\n' "${tensions[@]}" |
    awk -v n="$line" '{t = t sprintf(" %d: %.1f", NR, $1)}
                      END {print "  line tensions (kN):" t "; most loaded: line " n}'
  # The natural periods, each with the freedom that leads its mode shape.
  awk '/^Body +Mode +Excursion/ {for (j = 4; j <= NF; j++) per[j - 3] = $j; np = NF - 3; next}
       per[1] != "" && NF == np + 3 && $2 ~ /^[A-Z]+$/ {
         for (j = 1; j <= np; j++) {v = $(j + 3); v = v < 0 ? -v : v
                                    if (v > big[j]) {big[j] = v; mode[j] = $2}}}
       END {line = "  natural periods (s):"
            for (j = 1; j <= np; j++) line = line sprintf(" %s %s", tolower(mode[j]), per[j])
            print line}' "$eig"
  echo "  statistics over $((lead * 2 / 10)) s to $((steps_run * 2 / 10)) s ($analysed steps):"
  echo "    channel          unit   static      mean   std.dev   largest  smallest    Tz (s)"
  echo "$stats" | awk -v l="$line" -v p="${position[*]}" -v t="${tensions[*]}" '
    BEGIN {split(p, x, " "); split(t, f, " ")
           name[1] = "surge"; unit[1] = "m"; st[1] = x[1]
           name[2] = "heave"; unit[2] = "m"; st[2] = x[3]
           name[3] = "pitch"; unit[3] = "deg"; st[3] = x[5]
           name[4] = "line " l " tension"; unit[4] = "kN"; st[4] = f[l]}
    {d = NR == 4 ? 1 : 3
     printf "    %-16s %-4s %9.*f %9.*f %9.*f %9.*f %9.*f %9.2f\n", name[NR], unit[NR], d, st[NR],
            d, $1, d, $2, d, $3, d, $4, $5}'
  verdict=$(awk -v a="$heave_sd" -v b="$heave_fd" 'BEGIN {
    d = (a - b) / b * 100; printf "%+.1f %% %s", d, (d < 10 && d > -10) ? "ok" : "differ"}')
  echo "  heave standard deviation: $heave_sd m simulated, $heave_fd m in the frequency domain"
  echo "    (the sea state's spectrum through the listing's heave transfer function, with the"
  echo "    linear damping of $blin kN s/m): difference $verdict"
  } > "$run/summary.txt"
  cat "$run/summary.txt"
  [ "${verdict##* }" = ok ] || vessel_fail "the heave standard deviation differs by more than 10 %"
fi

# An import into a system description file that did not exist, in a folder of its own
# (examples/new-system): korvel imports the box barge of the moored vessel's WAMIT listing as
# body BOX of a new sys-BOX.dat, and baldix reads that file as korvel wrote it and finds the
# equilibrium. With no gravity force in the file, the restoring about the still water line and
# the weight equal to the buoyancy the listing gives, the heave stays at the draught change
# (m - rho V) / (rho Awp) = 0, Awp = C33 L^2 with C33 and L from the listing.
newsys="$root/examples/new-system"
echo "== korvel: a new system description file from the WAMIT listing box-barge.out"
mkdir -p new-system
cp "$newsys/ORVA_DEF.DAT" "$newsys/ORVA_DEF-baldix.DAT" "$newsys/answers-korvel.txt" \
   "$newsys/static.cmd" "$root/examples/moored-vessel/import/box-barge.out" new-system/
status=0
(cd new-system && "$build/bin/korvel" < answers-korvel.txt > korvel.screen 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ ! -s new-system/sys-BOX.dat ]; then
  echo "   FAILED: korvel ended with exit status $status (print file $run/new-system/prk-BOX.lis)"
  failed=1
else
  echo "   exit status 0, wrote new-system/sys-BOX.dat, bodies in it:" \
       "$(grep -c '^BODY DATA SPECIFICATION' new-system/sys-BOX.dat)"
  cp new-system/ORVA_DEF-baldix.DAT new-system/ORVA_DEF.DAT
  status=0
  (cd new-system && "$build/bin/baldix" < /dev/null > baldix.screen 2>&1) || status=$?
  statuses=$(grep -E '^ {0,11}-?[0-9]+$' new-system/baldix.screen | tr -s ' \n' ' ' || true)
  echo "   baldix on sys-BOX.dat unedited: exit status $status, status lines:${statuses}"
  psc=new-system/psc-BOX-CALM.lis
  if [ "$status" -ne 0 ] || [ -z "$statuses" ] || [ "$(echo $statuses | tr -d ' 0')" != "" ] ||
     [ ! -f "$psc" ]; then
    echo "   FAILED: baldix (print file $run/new-system/prb-BOX.lis)"
    failed=1
  else
    heave=$(awk '/^.  XGLOB/ {getline; printf "%.3f", $3; exit}' "$psc")
    hand=$(awk '/^ Length scale:/ {L = $3} /^ Volumes/ {V = $3}
                /^ C\(3,3\)/ {c33 = $2} /^ Wave period/ {exit}
                END {rho = 1.025; m = rho * V; a = c33 * L * L
                     printf "%.3f %.0f %.0f", (m - rho * V) / (rho * a), m, a}' \
           new-system/box-barge.out)
    read -r dz mass area <<< "$hand"
    verdict=$(awk -v z="$heave" -v h="$dz" 'BEGIN {d = z - h; print (d * d < 1e-8) ? "ok" : "differ"}')
    echo "   equilibrium heave $heave m; hand value $dz m, the draught change (m - rho V) / (rho Awp)"
    echo "   with m = rho V = $mass t and Awp = C33 L^2 = $area m2 from the listing: $verdict"
    [ "$verdict" = ok ] || failed=1
  fi
fi

# The turning rotor of examples/wind-turbine, in a folder of its own: baldix writes the
# initial-condition file of sys-ROTOR.dat (no equilibrium search: the rotor is free in roll),
# fentar runs 60 s in the steady wind of 10 m/s. The rotor starts at rest and runs up; the
# regulator holds it where the generator torque 0.15 w^2 meets the rotor's torque. Over 30 s to
# 60 s the mean rotor speed, thrust (Fz) and power (RotPwr) of WindTurbineResults.txt are checked
# against blade-element momentum theory by hand (bem.awk) at that speed: the textbook balance to
# 3 % (it differs from the rotor model's balance only in how the tip loss enters, 1 % in
# thrust and 2 % in power here), the rotor model's balance to 0.5 %; the generator torque must
# carry the rotor's torque (0.5 %) and the thrust must not vary (0.1 %), a steady state.
turbine="$root/examples/wind-turbine"
echo "== wind turbine: baldix and fentar on the turning rotor (examples/wind-turbine)"
mkdir -p wind-turbine
cp "$turbine"/{ORVA_DEF.DAT,sys-ROTOR.dat,airfoils.dat,regulator.dat,static.cmd,run-ROTOR.par} \
   wind-turbine/
status=0
(cd wind-turbine && "$build/bin/baldix" < /dev/null > baldix.screen 2>&1 &&
   "$build/bin/fentar" < /dev/null > fentar.screen 2>&1) || status=$?
results=wind-turbine/WindTurbineResults.txt
if [ "$status" -ne 0 ] || [ ! -s "$results" ]; then
  echo "   FAILED: exit status $status (print files $run/wind-turbine/prb-ROTOR.lis and" \
       "prf-ROTOR-CALM.lis)"
  failed=1
else
  # Columns: 1 time, 2 rotor speed, 5 generator torque, 7 rotor power, 13 thrust, 16 torque.
  read -r omega thrust torque power generator spread < <(awk '
    NF >= 16 && $1 ~ /^[0-9.]+$/ && $1 >= 30 {
      n++; w += $2; t += $13; q += $16; p += $7; g += $5
      if (n == 1 || $13 > hi) hi = $13
      if (n == 1 || $13 < lo) lo = $13 }
    END { if (n) printf "%.4f %.4f %.4f %.4f %.4f %.4f\n", w / n, t / n, q / n, p / n, g / n,
                        hi - lo }' "$results")
  if [ -z "${omega:-}" ]; then
    echo "   FAILED: $results holds no rows after 30 s"
    failed=1
  else
    read -r t_hand _ p_hand < <(awk -v omega="$omega" -f "$turbine/bem.awk")
    read -r t_model _ p_model < <(awk -v omega="$omega" -v form=fentar -f "$turbine/bem.awk")
    verdict=$(awk -v t="$thrust" -v p="$power" -v q="$torque" -v g="$generator" -v s="$spread" \
      -v th="$t_hand" -v ph="$p_hand" -v tm="$t_model" -v pm="$p_model" '
      function off(x, y) { return (x - y) / y < 0 ? (y - x) / y : (x - y) / y }
      BEGIN { print (off(t, th) < 0.03 && off(p, ph) < 0.03 && off(t, tm) < 0.005 &&
                     off(p, pm) < 0.005 && off(g, q) < 0.005 && s < 0.001 * t) ? "ok" : "differ" }')
    echo "   mean over 30 s to 60 s: rotor speed $omega rad/s, thrust $thrust kN, power" \
         "$power kW"
    echo "   (rotor torque $torque kNm, generator torque $generator kNm, thrust varying by" \
         "$spread kN)"
    echo "   by hand (bem.awk) at $omega rad/s: thrust $t_hand kN, power $p_hand kW; with the" \
         "rotor model's"
    echo "   balance of the tip loss: thrust $t_model kN, power $p_model kW: $verdict"
    [ "$verdict" = ok ] || failed=1
  fi
fi

# The vessel under dynamic positioning of examples/dp-vessel, in a folder of its own: the box
# barge held by a PID controller through two azimuth thrusters of 100 kN in a beam current, wind
# and sea. baldix finds the static equilibrium with the DP system in the search (static.cmd): the
# barge at its set-point, the thrusters at the static demand, against the mean environmental force
# by hand; fentar holds it for 300 s (run-DP.par): the mean thrust against the same force, the
# start's sway offset and the position within its tolerance; then the set-point change (step.cmd:
# the barge starts 5 m astern of its set-point), where both thrusters reach their limit (the print
# file says so) and the barge reaches the set-point. Last, baldix on the system with the wind not
# measured (IWIND 1), which rests off its set-point by the wind force over the sway gain.
dpv="$root/examples/dp-vessel"
dpv_failed=0
dpv_fail() {
  echo "   FAILED: $*"
  dpv_failed=1
  failed=1
}
# dpv_run <program> <defaults file>: the program in batch in dp-vessel with that defaults file.
dpv_run() {
  local status=0
  cp "dp-vessel/$2" dp-vessel/ORVA_DEF.DAT
  (cd dp-vessel && "$build/bin/$1" < /dev/null > "$1-${2%.DAT}.screen" 2>&1) || status=$?
  return "$status"
}
echo "== DP barge: static demand, station keeping and a set-point change (examples/dp-vessel)"
mkdir -p dp-vessel
cp "$dpv/sys-DP.dat" "$dpv/static.cmd" "$dpv/step.cmd" "$dpv/run-DP.par" dp-vessel/
cp "$dpv/ORVA_DEF.DAT" dp-vessel/ORVA_DEF-hold.DAT
cp "$dpv/ORVA_DEF-step.DAT" dp-vessel/
# By hand (README.md): current 120 kN (120 kN at 1 m/s), wind 0.4 x 10^2 = 40 kN, no wave drift:
# 160 kN towards +y, 80 kN for each thruster; gains of a 100 s natural period. With the wind
# measured (IWIND 2) the static demand takes the wind off and the integral's start holds the
# current alone; the PID of the dynamic run takes no feed-forward, so at the start the wind's 40
# kN pushes the barge off until the loop holds it: by some 40 / 76.5 = 0.523 m (the sway gain's
# deflection; a loop damped at 0.7 overshoots it by at most 4.6 %, the integral pulls it back).
env_hand=160
if ! dpv_run baldix ORVA_DEF-hold.DAT || [ ! -f dp-vessel/psc-DP-HOLD.lis ]; then
  dpv_fail "baldix on static.cmd (print file $run/dp-vessel/prb-DP.lis)"
else
  psc=dp-vessel/psc-DP-HOLD.lis
  read -r sx sy < <(awk '/^.  XGLOB/ {getline; print $1, $2; exit}' "$psc")
  read -r t1 t2 ty < <(awk '/^.Element forces/ {getline; a = $1; y = $3; getline
                                                print a, $1, y + $3; exit}' "$psc")
  verdict=$(awk -v x="$sx" -v y="$sy" -v a="$t1" -v b="$t2" -v f="$ty" -v e="$env_hand" 'BEGIN {
    ok = x * x + y * y < 1e-6 && (a - e / 2) ^ 2 < 1e-2 && (b - e / 2) ^ 2 < 1e-2
    ok = ok && (f + e) ^ 2 < 1e-2
    print ok ? "ok" : "differ"}')
  printf '   static: position %.3f %.3f m (set-point 0 0),' "$sx" "$sy"
  printf ' thrusters %.2f and %.2f kN, sway %.2f kN\n' "$t1" "$t2" "$ty"
  echo "     (hand: the environment's $env_hand kN, half each, at the set-point): $verdict"
  [ "$verdict" = ok ] || dpv_fail "the static DP equilibrium differs from the hand values"
fi
# Channels of the run (two of the wind at the barge, then those of the print file's STORAGE
# PARAMETERS, in its order): 1-2 the wind at the barge, 3-8 the wind force, 9-14 the current
# force, 15-20 the thrusters' sum, 21-24 force and direction of each thruster, 25-30 the global
# position, 31-32 the wave elevation. The means leave out the first 100 s (200 steps), where the
# waves and the gusts are faded in.
dpv_steps=$(sed -n 's/^ *number_simulation_steps *= *\([0-9]*\).*/\1/p' dp-vessel/run-DP.par)
if [ -f dp-vessel/ini-DP-HOLD.qel ]; then
  tsf=dp-vessel/tsf-DP-HOLD.ffi
  if ! dpv_run fentar ORVA_DEF-hold.DAT || [ ! -f "$tsf" ]; then
    dpv_fail "fentar on ini-DP-HOLD.qel (print file $run/dp-vessel/prf-DP-HOLD.lis)"
  else
    read -r wind _ < <(series_stats "$tsf" 4 "$dpv_steps" 201)
    read -r current _ < <(series_stats "$tsf" 10 "$dpv_steps" 201)
    read -r thrust thrust_sd < <(series_stats "$tsf" 16 "$dpv_steps" 201)
    read -r xmax < <(series_values "$tsf" 25 "$dpv_steps" | awk 'NR > 200 {v = $1 < 0 ? -$1 : $1
                                                           if (v > m) m = v} END {print m + 0}')
    read -r ymax ypeak < <(series_values "$tsf" 26 "$dpv_steps" | awk '{v = $1 < 0 ? -$1 : $1}
      v > p {p = v} NR > 200 && v > m {m = v} END {print m + 0, p + 0}')
    verdict=$(awk -v w="$wind" -v c="$current" -v t="$thrust" -v e="$env_hand" -v x="$xmax" \
                  -v y="$ymax" -v p="$ypeak" 'BEGIN {
      r = -t / e; ok = r > 0.95 && r < 1.05 && (w + c) / e > 0.95 && (w + c) / e < 1.05
      ok = ok && p / (40 / 76.5) > 0.9 && p / (40 / 76.5) < 1.1
      printf "%s", (ok && x < 0.5 && y < 0.5) ? "ok" : "differ"}')
    printf '   held 300 s: mean wind force %.1f kN (hand 40), current %.1f kN (hand 120),\n' \
           "$wind" "$current"
    printf '     thrust %.1f kN, standard deviation %.1f (hand -%s within 5 %%);\n' \
           "$thrust" "$thrust_sd" "$env_hand"
    printf '     start: sway offset up to %.3f m' "$ypeak"
    printf ' (hand 40 / 76.5 = 0.523 m within 10 %%);\n'
    printf '     from 100 s: largest offset %.3f m in surge, %.3f m in sway' "$xmax" "$ymax"
    printf ' (tolerance 0.5 m): %s\n' "$verdict"
    [ "$verdict" = ok ] || dpv_fail "the held barge differs from the hand values"
  fi
fi
# The set-point change: at the first step the PID asks for 64.6 x 5 + 0.41 x 5 x 0.5 = 324.0 kN of
# surge force (proportional and the first step's integral) and 120 kN of sway force (the
# integral's start, the current; the PID takes no wind feed-forward), so each thruster for
# sqrt(162.0^2 + 60^2) = 172.8 kN, more than its 100 kN.
if ! dpv_run baldix ORVA_DEF-step.DAT || [ ! -f dp-vessel/ini-DP-STEP.qel ]; then
  dpv_fail "baldix on step.cmd (print file $run/dp-vessel/prb-DP.lis)"
else
  tsf=dp-vessel/tsf-DP-STEP.ffi
  if ! dpv_run fentar ORVA_DEF-step.DAT || [ ! -f "$tsf" ]; then
    dpv_fail "fentar on ini-DP-STEP.qel (print file $run/dp-vessel/prf-DP-STEP.lis)"
  else
    limit=$(grep -c 'of BARGE1 is at its largest thrust   100.00     (F) from time  0.0000' \
            dp-vessel/prf-DP-STEP.lis || true)
    grep -m1 'is at its largest thrust' dp-vessel/prf-DP-STEP.lis | sed 's/^ */   /; s/ *$//'
    grep -m1 'within its thrust limits again' dp-vessel/prf-DP-STEP.lis | sed 's/^ */   /; s/ *$//'
    # The first time within 0.5 m of the set-point, the overshoot, and the last 50 s.
    read -r reached over last < <(series_values "$tsf" 25 "$dpv_steps" | awk -v n="$dpv_steps" '
      {v = $1 < 0 ? -$1 : $1}
      !t && v < 0.5 {t = NR * 0.5}
      $1 > o {o = $1}
      NR > n - 100 && v > l {l = v}
      END {printf "%.1f %.3f %.3f\n", t, o, l}')
    demanded=$(sed -n 's/.*is at its largest thrust .*: demanded *\([0-9.]*\).*/\1/p' \
               dp-vessel/prf-DP-STEP.lis | head -n 1)
    verdict=$(awk -v k="$limit" -v t="$reached" -v l="$last" -v d="${demanded:-0}" 'BEGIN {
      h = sqrt(((64.6 * 5 + 0.41 * 5 * 0.5) / 2) ^ 2 + 60 ^ 2)
      print (k == 2 && (d - h) ^ 2 < 0.01 && t > 0 && l < 0.25) ? "ok" : "differ"}')
    echo "   set-point 5 m ahead: within 0.5 m after $reached s, overshoot $over m,"
    echo "     within $last m over the last 50 s (tolerance 0.25 m); both thrusters at their"
    echo "     limit from the start, demanded by hand 172.8 kN each: $verdict"
    [ "$verdict" = ok ] || dpv_fail "the set-point change differs from the hand values"
  fi
fi
# With the wind not measured (IWIND 1) the static demand leaves the wind in and the integral's
# start takes it: the barge rests F_wind / K_y = 40 / 76.5 = 0.523 m downwind.
mkdir -p dp-vessel/wind-unmeasured
awk '/ GLOBAL$/ {print; getline; sub(/^2 /, "1 ")} {print}' dp-vessel/sys-DP.dat \
  > dp-vessel/wind-unmeasured/sys-DP.dat
cp dp-vessel/static.cmd dp-vessel/ORVA_DEF-hold.DAT dp-vessel/wind-unmeasured/
status=0
(cd dp-vessel/wind-unmeasured && cp ORVA_DEF-hold.DAT ORVA_DEF.DAT &&
 "$build/bin/baldix" < /dev/null > baldix.screen 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ ! -f dp-vessel/wind-unmeasured/psc-DP-HOLD.lis ]; then
  dpv_fail "baldix with the wind not measured (print file" \
           "$run/dp-vessel/wind-unmeasured/prb-DP.lis)"
else
  sy=$(awk '/^.  XGLOB/ {getline; print $2; exit}' dp-vessel/wind-unmeasured/psc-DP-HOLD.lis)
  verdict=$(awk -v y="$sy" 'BEGIN {d = y - 40 / 76.5; print (d * d < 1e-4) ? "ok" : "differ"}')
  printf '   wind not measured (IWIND 1): static sway %.3f m (hand 40 / 76.5 = 0.523 m): %s\n' \
         "$sy" "$verdict"
  [ "$verdict" = ok ] || dpv_fail "the static offset with the wind not measured differs"
fi
[ "$dpv_failed" -eq 0 ] || echo "   (examples/dp-vessel: see the print files in $run/dp-vessel)"

# The load hung from a barge by a wire (examples/hung-load), in a folder of its own: baldix's
# static tension and heave against m g and -m g / C33, then fentar's free swing from 0.5 m aside
# and grimso's statistics and spectrum of the load's x: the smallest x against the mirror of the
# offset about the centre of mass, the mean period against the two-body pendulum's
# 2 pi sqrt(l M / (g (M + m))) (l the stretched wire, M the barge, m the load).
hung="$root/examples/hung-load"
echo "== hung load: baldix, fentar and grimso in $run/hung-load"
mkdir -p hung-load
cp "$hung/ORVA_DEF.DAT" "$hung/sys-HANG.dat" "$hung/static.cmd" "$hung/run-HANG.par" \
   "$hung/answers-grimso.txt" hung-load/
hung_fail() {
  echo "   FAILED: $*"
  failed=1
}
status=0
(cd hung-load && "$build/bin/baldix" < /dev/null > baldix.screen 2>&1) || status=$?
statuses=$(grep -E '^ {0,11}-?[0-9]+$' hung-load/baldix.screen | tr -s ' \n' ' ' || true)
echo "   baldix: exit status $status, status lines:${statuses}"
psc=hung-load/psc-HANG-CALM.lis
if [ "$status" -ne 0 ] || [ -z "$statuses" ] || [ "$(echo $statuses | tr -d ' 0')" != "" ] ||
   [ ! -f "$psc" ] || [ ! -f hung-load/ini-HANG-CALM.qel ]; then
  hung_fail "baldix (print file $run/hung-load/prb-HANG.lis)"
else
  # Per body: the heave (the position line's third number) and the wire's tension (the first
  # number of its element force line).
  read -r tension heave < <(awk '/^.CHBDY/ {getline; body = $1}
    body == "BARGE1" && /^.  XGLOB/ {getline; z = $3}
    body == "BARGE1" && /^.Element forces/ {getline; t = $1}
    END {printf "%.2f %.6f\n", t, z}' "$psc") || true
  verdict=$(awk -v t="$tension" -v z="$heave" 'BEGIN {
    dt = t - 981; dz = z + 981 / 30165.75
    print (dt * dt < 0.01 && dz * dz < 1e-8) ? "ok" : "differ"}')
  echo "   wire tension $tension kN (m g = 981.00 kN)"
  echo "   barge heave $heave m (-m g / C33 = -0.032520 m): $verdict"
  [ "$verdict" = ok ] || hung_fail "the static tension or heave differs from the hand values"
  status=0
  (cd hung-load && "$build/bin/fentar" < /dev/null > fentar.screen 2>&1) || status=$?
  echo "   fentar: exit status $status," \
       "$(grep '@STATUS "FINISHED' hung-load/fentar.screen | tail -n 1 || true)"
  if [ "$status" -ne 0 ] || [ ! -f hung-load/tsf-HANG-CALM.ffi ]; then
    hung_fail "fentar (print file $run/hung-load/prf-HANG-CALM.lis)"
  else
    status=0
    (cd hung-load && "$build/bin/grimso" < answers-grimso.txt > grimso.screen 2>&1) || status=$?
    read -r rmax rmin taver < <(awk '/ - RMAX   =/ {mx = $(NF - 1)} / - RMIN   =/ {mn = $(NF - 1)}
      / - TAVER  =/ {ta = $(NF - 1)} END {print mx, mn, ta}' hung-load/prg-HANG-CALM.lis \
      2> /dev/null) || true
    if [ "$status" -ne 0 ] || [ -z "${taver:-}" ]; then
      hung_fail "grimso (print file $run/hung-load/prg-HANG-CALM.lis)"
    else
      read -r xmin period simple < <(awk 'BEGIN {
        g = 9.81; m = 100; M = 15375; l = 20 * (1 + m * g / 1e6); pi = 3.14159265358979
        printf "%.4f %.3f %.3f\n", 2 * 0.5 * m / (M + m) - 0.5,
               2 * pi * sqrt(l * M / (g * (M + m))), 2 * pi * sqrt(l / g)}')
      verdict=$(awk -v a="$rmin" -v b="$xmin" -v t="$taver" -v p="$period" 'BEGIN {
        d = a - b; r = t / p; print (d * d < 2.5e-5 && r > 0.99 && r < 1.01) ? "ok" : "differ"}')
      echo "   the load's x swings from $rmax m to $rmin m (hand: 0.5 m to $xmin m)"
      echo "   mean period of the swing $taver s (pendulum on the free barge $period s;"
      echo "   about a fixed point 2 pi sqrt(l / g) = $simple s): $verdict"
      [ "$verdict" = ok ] || hung_fail "the swing or its period differs from the hand values"
    fi
  fi
fi

# A user library (examples/user-library), in a folder of its own: the library libpush.so built
# from push_force.cpp with g++, baldix's equilibrium without its force (the static search takes
# the group's initial force vector, zero), then fentar, which calls the library's gfexfo_, and
# grimso's statistics of the stored force and surge: the ramp's mean force against
# F0 mean(t / TR), the end's force against F0 and the end's surge against (800 + F0) / 400.
userlib="$root/examples/user-library"
echo "== user library: libpush.so built from push_force.cpp, run in $run/user-library"
mkdir -p user-library
cp "$userlib/ORVA_DEF.DAT" "$userlib/sys-PUSH.dat" "$userlib/static.cmd" "$userlib/run-PUSH.par" \
   "$userlib/answers-grimso.txt" user-library/
user_fail() {
  echo "   FAILED: $*"
  failed=1
}
status=0
if ! command -v g++ > /dev/null 2>&1; then
  user_fail "g++ is not installed (scripts/setup.sh installs it)"
elif ! (cd user-library &&
        g++ -shared -fPIC -O2 -o libpush.so "$userlib/push_force.cpp" > g++.log 2>&1); then
  user_fail "g++ did not build libpush.so (see $run/user-library/g++.log)"
else
  echo "   g++ -shared -fPIC -O2 -o libpush.so push_force.cpp: built"
  (cd user-library && "$build/bin/baldix" < /dev/null > baldix.screen 2>&1) || status=$?
  statuses=$(grep -E '^ {0,11}-?[0-9]+$' user-library/baldix.screen | tr -s ' \n' ' ' || true)
  echo "   baldix: exit status $status, status lines:${statuses}"
  psc=user-library/psc-PUSH-CALM.lis
  if [ "$status" -ne 0 ] || [ -z "$statuses" ] || [ "$(echo $statuses | tr -d ' 0')" != "" ] ||
     [ ! -f "$psc" ] || [ ! -f user-library/ini-PUSH-CALM.qel ]; then
    user_fail "baldix (print file $run/user-library/prb-PUSH.lis)"
  else
    surge=$(awk '/^.  XGLOB/ {getline; printf "%.4f", $1; exit}' "$psc")
    status=0
    (cd user-library && "$build/bin/fentar" < /dev/null > fentar.screen 2>&1) || status=$?
    echo "   fentar: exit status $status," \
         "$(grep '@STATUS "FINISHED' user-library/fentar.screen | tail -n 1 || true)"
    if [ "$status" -ne 0 ] || [ ! -f user-library/tsf-PUSH-CALM.ffi ]; then
      user_fail "fentar (print file $run/user-library/prf-PUSH-CALM.lis)"
    else
      status=0
      (cd user-library && "$build/bin/grimso" < answers-grimso.txt > grimso.screen 2>&1) ||
        status=$?
      # The means of the three analyses, and the first one's standard deviation.
      read -r ramp ramp_sd force settled < <(awk '/ - AVERAG =/ {m[++k] = $(NF - 1)}
        / - STADEV =/ && !sd {sd = $(NF - 1)} END {print m[1], sd, m[2], m[3]}' \
        user-library/prg-PUSH-CALM.lis 2> /dev/null) || true
      if [ "$status" -ne 0 ] || [ -z "${settled:-}" ]; then
        user_fail "grimso (print file $run/user-library/prg-PUSH-CALM.lis)"
      else
        verdict=$(awk -v x0="$surge" -v r="$ramp" -v f="$force" -v x="$settled" 'BEGIN {
          ok = (x0 - 2) ^ 2 < 2.5e-5 && (r - 199.6) ^ 2 < 0.25 && (f - 400) ^ 2 < 0.0025 &&
               (x - 3) ^ 2 < 2.5e-5
          print ok ? "ok" : "differ"}')
        echo "   static surge $surge m without the push (800 / 400 = 2 m)"
        echo "   the library's force: mean $ramp kN (standard deviation $ramp_sd kN) over the"
        echo "   ramp's 100 s (400 x 49.9 / 100 = 199.6 kN), $force kN at the end (400 kN)"
        echo "   surge at the end $settled m ((800 + 400) / 400 = 3 m): $verdict"
        [ "$verdict" = ok ] ||
          user_fail "the library's force or its surge differs from the hand values"
      fi
    fi
  fi
fi

# The co-simulation log of examples/cosim-log, in a folder of its own: baldix lowers the barge
# 1 m below its floating position, fentar lets it go in calm water for 100 steps of 0.1 s as a
# federate of the log-file federation that its system file names (HLA COMM SPEC, host
# file://cosim-BARGE.ldat), and read-log.awk reads the barge's position from the log as a
# partner does. The log must be whole (first line, 100 time advances, last line), its heave at
# every step the one the time-series file stores at that time, within 2 mm the free decay of the
# damped oscillator (m + A33) z'' + B33 z' + C33 z = 0 from z = -1 m at rest, and its estimated
# position the position plus the velocity times the step.
cosim="$root/examples/cosim-log"
cdir=cosim-log
cosim_failed=0
cosim_fail() {
  echo "   FAILED: $*"
  cosim_failed=1
  failed=1
}
echo "== co-simulation log: fentar as a federate of a log-file federation (examples/cosim-log)"
mkdir -p "$cdir"
cp "$cosim/ORVA_DEF.DAT" "$cosim/sys-BARGE.dat" "$cosim/static.cmd" "$cosim/run-BARGE.par" \
   "$cdir/"
status=0
(cd "$cdir" && "$build/bin/baldix" < /dev/null > baldix.screen 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ ! -f "$cdir/ini-BARGE-DECAY.qel" ]; then
  cosim_fail "baldix ended with exit status $status (print file $run/$cdir/prb-BARGE.lis)"
fi
jar=$build/java/Traxom.jar
[ "$cosim_failed" -eq 0 ] && [ ! -f "$jar" ] && cosim_fail "no $jar (the build makes it)"
if [ "$cosim_failed" -eq 0 ]; then
  # The Java virtual machine handles SIGSEGV itself: a sanitizer build must leave the signal to
  # it and skip the leak check at the end, as the Java tests do (other builds ignore the
  # setting).
  status=0
  (cd "$cdir" && TRAXOM_PATH="$jar" \
     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0:detect_leaks=0" \
     "$build/bin/fentar" < /dev/null > fentar.screen 2>&1) || status=$?
  log=$cdir/cosim-BARGE.ldat
  echo "   exit status $status"
  if [ "$status" -ne 0 ] || [ ! -s "$log" ] || [ ! -f "$cdir/tsf-BARGE-DECAY.ffi" ]; then
    cosim_fail "fentar wrote no log or no time series (print file $run/$cdir/prf-BARGE-DECAY.lis)"
  fi
fi
if [ "$cosim_failed" -eq 0 ]; then
  head=$(sed -n '1p;2p' "$log" | tr '\n' ';')
  last=$(tail -n 1 "$log")
  object=$(grep -m1 '^object [0-9]* 1 BARGE1$' "$log" || true)
  echo "   $log: $(wc -l < "$log") lines, $(sed -n 2p "$log"),"
  echo "   '$object' (class 1 $(sed -n 's/^class 1 //p' "$log")), last line" \
       "'${last% * * *} <ms> ${last#* * }'"
  [ "$head" = "federation-log 1;federation ORVA-COSIM;" ] ||
    cosim_fail "the log does not begin with its version and the federation ORVA-COSIM"
  [ -n "$object" ] || cosim_fail "the log registers no object BARGE1 of class 1"
  [ "${last#* * }" = "10.0 100" ] || cosim_fail "the log does not end at 10.0 s after 100 advances"
  awk -v body=BARGE1 -f "$cosim/read-log.awk" "$log" > "$cdir/position.txt" ||
    cosim_fail "read-log.awk refused the log"
  awk -v body=BARGE1 -v attribute=velocity -f "$cosim/read-log.awk" "$log" \
    > "$cdir/velocity.txt" || true
  awk -v body=BARGE1 -v attribute=est_position -f "$cosim/read-log.awk" "$log" \
    > "$cdir/est_position.txt" || true
  series_values "$cdir/tsf-BARGE-DECAY.ffi" 3 100 > "$cdir/heave.txt"
  # Per step k = 0..100: time, logged heave, stored heave (entry k + 1, up to k = 99),
  # logged velocity and estimated position; then the checks against the free decay
  # z(t) = -e^(-zeta wn t) (cos wd t + zeta wn / wd sin wd t), wn = sqrt(C33 / (m + A33)),
  # zeta = B33 / (2 (m + A33) wn), wd = wn sqrt(1 - zeta^2).
  verdicts=$(paste -d ' ' "$cdir/position.txt" "$cdir/velocity.txt" "$cdir/est_position.txt" |
    awk -v tsf="$cdir/heave.txt" 'BEGIN {
        while ((getline v < tsf) > 0) stored[n++] = v
        m = 15375 + 20000; c33 = 30165.75; b33 = 20000
        wn = sqrt(c33 / m); zeta = b33 / (2 * m * wn); wd = wn * sqrt(1 - zeta * zeta)
        pi = 3.14159265358979 }
      function abs(x) { return x < 0 ? -x : x }
      { t = $1; z = $4; k = NR - 1
        hand = -exp(-zeta * wn * t) * (cos(wd * t) + zeta * wn / wd * sin(wd * t))
        if (abs(z - hand) > dmax) { dmax = abs(z - hand); tmax = t }
        if (k < n && abs(z - stored[k]) > 1e-6 * (abs(z) > 1 ? abs(z) : 1)) bad_tsf++
        if (k < n) compared++
        if (abs($18 - ($4 + $11 * 0.1)) > 1e-9) bad_est++
        if (NR == 1 || z > zbig) { zbig = z; tbig = t }
        if (t == 1 || t == 5 || t == 9.9)
          printf "   heave at %4.1f s: log %8.4f m, time series %8.4f m, free decay %8.4f m\n",
                 t, z, k < n ? stored[k] : z, hand }
      END {
        printf "   steps compared with the time series: %d, differing: %d\n", compared, bad_tsf
        printf "   largest heave %.4f m at %.1f s; free decay: %.4f m at %.2f s\n", zbig, tbig,
               exp(-zeta * pi / sqrt(1 - zeta * zeta)), pi / wd
        printf "     (e^(-zeta pi / sqrt(1 - zeta^2)) at pi / wd; wn %.4f rad/s, zeta %.4f)\n",
               wn, zeta
        printf "   largest difference from the free decay %.4f m at %.1f s (tolerance 0.002 m)\n",
               dmax, tmax
        printf "   estimated position = position + velocity x 0.1 s: %d steps of %d differ\n",
               bad_est, NR
        print (NR == 101 && compared == 100 && !bad_tsf && !bad_est && dmax < 0.002 &&
               abs(zbig - exp(-zeta * pi / sqrt(1 - zeta * zeta))) < 0.002) ? "ok" : "differ" }')
  echo "$verdicts" | sed '$d'
  [ "$(echo "$verdicts" | tail -n 1)" = ok ] ||
    cosim_fail "the logged heave differs from the time series or from the free decay"
fi

# The sweep of examples/sweep, in a folder of its own: make-runs.sh makes one folder per line of
# runs.txt from the template (four sea states and seeds of the moored barge), xargs runs them
# two at a time (run-one.sh: baldix, fentar and hulvet in batch), gather.sh puts the statistics
# of every run into one table. Each run's significant wave height, four times the standard
# deviation of its elevation, must lie within 3 % of its Hs; the heave of the linear barge must
# scale with the sea: the standard deviation of hs2 twice that of hs1 (the same seed and Tp)
# within 1 %; and the seed must change the sea (hs2 and hs2s2 differ in their largest heave).
sweep="$root/examples/sweep"
sdir=sweep
sweep_fail() {
  echo "   FAILED: $*"
  failed=1
}
echo "== sweep: the runs of examples/sweep/runs.txt made from its template, 2 at a time"
mkdir -p "$sdir"
cp "$sweep/runs.txt" "$sdir/"
status=0
(cd "$sdir" && sh "$sweep/make-runs.sh" runs.txt runs > make-runs.screen 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  sweep_fail "make-runs.sh ended with exit status $status (screen in $run/$sdir/make-runs.screen)"
else
  status=0
  (cd "$sdir" && printf '%s\n' runs/* |
     ORVA_BIN="$build/bin" xargs -P 2 -n 1 sh "$sweep/run-one.sh" > runs.screen 2>&1) ||
    status=$?
  echo "   $(grep -c ': done$' "$sdir/runs.screen") of $(wc -l < "$sdir/make-runs.screen") runs" \
       "done, xargs exit status $status"
  [ "$status" -eq 0 ] || sweep_fail "a run failed: $(grep -v ': done$' "$sdir/runs.screen")"
  status=0
  (cd "$sdir" && sh "$sweep/gather.sh" runs/* > table.txt 2> gather.screen) || status=$?
  sed 's/^/   /' "$sdir/table.txt"
  [ "$status" -eq 0 ] || sweep_fail "gather.sh: $(cat "$sdir/gather.screen")"
  verdicts=$(awk 'NR > 2 {
      name[NR] = $1; d = $8 / $2 - 1; d = d < 0 ? -d : d
      printf "   %-8s 4 std %s m against Hs %s m: %+.1f %%%s\n", $1, $8, $2, ($8 / $2 - 1) * 100,
             d < 0.03 ? "" : " (more than 3 %)"
      if (d >= 0.03) bad++
      sd[$1] = $11; big[$1] = $13; n++ }
    END {
      r = sd["hs1"] > 0 ? sd["hs2"] / sd["hs1"] : 0
      printf "   heave std hs2 / hs1 = %.4f (the sea twice as high: 2)\n", r
      if (r < 1.98 || r > 2.02) bad++
      printf "   largest heave hs2 %s m, hs2s2 %s m (seeds 1 and 2)\n", big["hs2"], big["hs2s2"]
      if (big["hs2"] == big["hs2s2"]) bad++
      print (n == 4 && !bad) ? "ok" : "differ" }' "$sdir/table.txt")
  echo "$verdicts" | sed '$d'
  [ "$(echo "$verdicts" | tail -n 1)" = ok ] || sweep_fail "the table differs from the hand values"
fi

# A write to a unit without a file connects it to fort.<unit>: no program may leave one.
stray=$(cd "$run" && find . -name 'fort.*' | sed 's|^\./||' | sort | tr '\n' ' ')
if [ -n "$stray" ]; then
  echo "   FAILED: files of units written without a file of their own: ${stray% }"
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "example run FAILED in $run"
  exit 1
fi
echo "example run finished in $run: five programs started, wrote their print files and ended"
