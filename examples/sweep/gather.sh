#!/bin/sh
# gather.sh <run folder>...: the statistics of every run in one table, a line per run: its name
# and sea state (run.txt), the standard deviation of the wave elevation at the barge with the
# significant wave height it gives (4 standard deviations), and the mean, standard deviation,
# smallest and largest value of the heave, as hulvet put them on the run's print file
# prh-BARGE-SEA.lis (the elevation first, then the heave, over samples 251 to 4096). A run
# without them (not run, or failed) gets a line that says so, and the exit status is 1.
set -u
status=0
printf '%-8s %5s %5s %7s %4s | %8s %6s | %10s %8s %8s %8s\n' run Hs Tp heading seed \
  'eta std' '4 std' 'heave mean' std min max
printf '%-8s %5s %5s %7s %4s | %8s %6s | %10s %8s %8s %8s\n' '' m s deg '' m m m m m m
for dir in "$@"; do
  if [ ! -f "$dir/run.txt" ]; then
    echo "$dir: no run.txt (not a run folder)" >&2
    status=1
    continue
  fi
  if [ ! -f "$dir/prh-BARGE-SEA.lis" ]; then
    awk '{printf "%-8s %5s %5s %7s %4s | no print file prh-BARGE-SEA.lis (not run, or failed)\n",
          $1, $2, $3, $4, $5; exit}' "$dir/run.txt"
    status=1
    continue
  fi
  if ! awk -v runfile="$dir/run.txt" '
      BEGIN { getline run < runfile; split(run, r, " ") }
      # The rows of the statistics table: Iarr, minimum, maximum, mean, std.dev, name.
      /^ Iarr +Minimum/ { table = 1; next }
      table && NF >= 6 && $1 ~ /^[0-9]+$/ { n++; mn[n] = $2; mx[n] = $3; mean[n] = $4; sd[n] = $5 }
      END {
        if (n < 2) {
          printf "%-8s %5s %5s %7s %4s | no statistics on the print file\n", r[1], r[2], r[3],
                 r[4], r[5]
          exit 1
        }
        printf "%-8s %5s %5s %7s %4s | %8.4f %6.3f | %10.5f %8.4f %8.4f %8.4f\n", r[1], r[2], r[3],
               r[4], r[5], sd[1], 4 * sd[1], mean[2], sd[2], mn[2], mx[2]
      }' "$dir/prh-BARGE-SEA.lis"; then
    status=1
  fi
done
exit "$status"
