#!/bin/sh
# The sweep as a Slurm job array: task i runs the i-th run of runs.txt in its folder runs/<name>
# (made by make-runs.sh beforehand), at most 2 tasks at a time (the %2; leave it out to run as
# many as the cluster gives). Submit from the sweep's folder, with ORVA the clone whose
# build/bin holds the programs (sbatch passes the environment on to the tasks):
#   sbatch --array=1-$(grep -c '^[^#]' runs.txt)%2 sweep.slurm
# and gather the table when every task has ended (afterany: also after a failed run, whose
# line then says so):
#   sbatch --dependency=afterany:<job id> \
#          --wrap 'sh "$ORVA"/examples/sweep/gather.sh runs/* > table.txt'
#SBATCH --job-name=orva-sweep
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --time=00:30:00
#SBATCH --output=runs/slurm-%A_%a.out
set -eu
: "${ORVA:?ORVA must name the clone (export ORVA=... before sbatch)}"
name=$(awk -v i="$SLURM_ARRAY_TASK_ID" '!/^[ \t]*(#|$)/ {n++; if (n == i) {print $1; exit}}' \
         runs.txt)
if [ -z "$name" ]; then
  echo "runs.txt has no run $SLURM_ARRAY_TASK_ID" >&2
  exit 1
fi
exec sh "$ORVA"/examples/sweep/run-one.sh "runs/$name"
