#!/bin/sh
# run-one.sh <run folder>: one run of the sweep in its folder: baldix (the static equilibrium
# and the initial-condition file), fentar (the time series) and hulvet (the statistics of the
# wave elevation and the heave on its print file), each in batch, their screens in
# <program>.screen. The programs are those of $ORVA_BIN (default: build/bin of the clone this
# script belongs to). Exit status 0 when all three ended well, else 1 with the program named.
set -u
if [ "$#" -ne 1 ]; then
  echo "usage: $0 <run folder>" >&2
  exit 2
fi
bin=${ORVA_BIN:-$(cd "$(dirname "$0")/../.." && pwd)/build/bin}
cd "$1" || exit 1
for step in baldix:/dev/null fentar:/dev/null hulvet:answers-hulvet.txt; do
  program=${step%%:*}
  if ! "$bin/$program" < "${step#*:}" > "$program.screen" 2>&1; then
    echo "$1: $program failed (screen in $1/$program.screen)" >&2
    exit 1
  fi
done
echo "$1: done"
