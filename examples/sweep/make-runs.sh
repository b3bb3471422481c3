#!/bin/sh
# make-runs.sh <runs file> <folder>: one folder <folder>/<name> per run of the runs file (a line
# "<name> <Hs> <Tp> <heading> <seed>"; empty lines and lines beginning with # are passed over),
# made from template/ beside this script: the sea state written into sys-BARGE.dat, the seed
# into run-BARGE.par, the run's line into run.txt. A run whose folder exists already is refused
# (its results would mix with the new run's), as are a name that is not a plain file name and
# a value that is not a number; nothing is made then.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ "$#" -ne 2 ]; then
  echo "usage: $0 <runs file> <folder>" >&2
  exit 2
fi
list=$1 out=$2
# Every line first, so that a bad line leaves nothing half made.
awk -v out="$out" '
  /^[ \t]*(#|$)/ {next}
  { bad = "" }
  NF != 5 { bad = "not five fields" }
  !bad && $1 !~ /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/ { bad = "the name is not a plain file name" }
  !bad { for (i = 2; i <= 5; i++) if ($i !~ /^[0-9]+(\.[0-9]*)?$/) bad = "field " i " is not a" \
                                                                     " number" }
  !bad && $5 !~ /^[0-9]+$/ { bad = "the seed is not a whole number" }
  !bad && ($1 in seen) { bad = "the name is used twice" }
  { seen[$1] = 1 }
  bad { printf "%s:%d: %s: %s\n", FILENAME, FNR, bad, $0 > "/dev/stderr"; failed = 1 }
  END { exit failed }' "$list"
awk '!/^[ \t]*(#|$)/ {print $1}' "$list" | while read -r name; do
  if [ -e "$out/$name" ]; then
    echo "$out/$name exists: remove it (or give the run another name) and make the runs again" >&2
    exit 1
  fi
done
mkdir -p "$out"
awk '!/^[ \t]*(#|$)/ {print $1, $2, $3, $4, $5}' "$list" | while read -r name hs tp heading seed; do
  dir=$out/$name
  mkdir "$dir"
  cp "$here/template/ORVA_DEF.DAT" "$here/template/static.cmd" \
     "$here/template/answers-hulvet.txt" "$dir/"
  sed -e "s/@HS@/$hs/g" -e "s/@TP@/$tp/g" -e "s/@HEADING@/$heading/g" \
      "$here/template/sys-BARGE.dat" > "$dir/sys-BARGE.dat"
  sed -e "s/@SEED@/$seed/g" "$here/template/run-BARGE.par" > "$dir/run-BARGE.par"
  echo "$name $hs $tp $heading $seed" > "$dir/run.txt"
  echo "$dir"
done
