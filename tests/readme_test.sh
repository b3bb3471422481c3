#!/bin/bash
# readme_test.sh commands <build> <clone> <scratch> <file>...
#   runs every ```sh block of the files as their readers would: each in a fresh `bash -e` in
#   "$ORVA", a scratch copy of the clone (symlinks) whose build entry is <build>, with HOME a
#   scratch folder. A block whose first line is "# on a fresh machine" is not run; the command
#   after "# at a terminal; the test answers from <file>" gets its standard input from that file
#   through a pipe; every file of a "# writes:" line must be there, not empty, in the folder the
#   block ends in. A failure names the file, the block's first line, its line number, the
#   command, its status and the last lines of its output.
# readme_test.sh summary <README> <summary file>
#   the ```text block after "At the end the script prints the summary" equals the summary file;
#   exit status 77 (skipped) when that file is not there.
set -u

if [ "${1:-}" = summary ]; then
  readme=$2 summary=$3
  if [ ! -f "$summary" ]; then
    echo "skipped: $summary is not there (examples/run.sh writes it)"
    exit 77
  fi
  block=$(awk '/At the end the script prints the summary/ {after = 1}
               after && inside && /^```/ {exit}
               inside {print}
               after && !inside && /^```text$/ {inside = 1}' "$readme")
  if [ -z "$block" ]; then
    echo "FAILED: $readme has no \`\`\`text block after \"At the end the script prints the summary\""
    exit 1
  fi
  if ! diff <(printf '%s\n' "$block") "$summary" > /dev/null; then
    echo "FAILED: the summary block of $readme differs from $summary (< README, > summary):"
    diff <(printf '%s\n' "$block") "$summary"
    exit 1
  fi
  echo "the summary block of $readme equals $summary"
  exit 0
fi

[ "${1:-}" = commands ] || { echo "usage: $0 commands|summary ..." >&2; exit 2; }
build=$(cd "$2" && pwd) clone=$(cd "$3" && pwd) scratch=$4
shift 4
rm -rf "$scratch" && mkdir -p "$scratch/home" "$scratch/clone" "$scratch/blocks" || exit 2
scratch=$(cd "$scratch" && pwd)
for entry in "$clone"/* "$clone"/.[!.]*; do
  [ -e "$entry" ] || continue
  name=${entry##*/}
  [ "$name" = build ] || ln -s "$entry" "$scratch/clone/$name"
done
ln -s "$build" "$scratch/clone/build"

failures=0 blocks=0
for file in "$@"; do
  tag=$(printf '%s' "$file" | tr -c 'A-Za-z0-9' '_')
  # Each ```sh block into blocks/<tag>-<n>.sh, with its opening line number in <tag>-<n>.line.
  awk -v out="$scratch/blocks/$tag" '
    inside && /^```/ {inside = 0; close(name); next}
    inside {print > name; next}
    /^```sh[ \t]*$/ {n++; inside = 1; name = out "-" n ".sh"
                     print FNR > (out "-" n ".line"); close(out "-" n ".line")
                     printf "" > name}' "$file"
  n=1
  while [ -f "$scratch/blocks/$tag-$n.sh" ]; do
    src=$scratch/blocks/$tag-$n.sh
    at=$(cat "$scratch/blocks/$tag-$n.line")
    first=$(head -n 1 "$src")
    n=$((n + 1))
    [ "$first" = "# on a fresh machine" ] && continue
    blocks=$((blocks + 1))
    run=$src.run
    {
      echo "trap 'printf \"%s\\n\" \"\$BASH_COMMAND\" > \"$src.cmd\"' ERR"
      awk '/^[ \t]*# at a terminal; the test answers from / {
             answers = $0; sub(/^[ \t]*# at a terminal; the test answers from /, "", answers)
             sub(/[ \t]+$/, "", answers); print; next}
           answers != "" && !/^[ \t]*(#|$)/ {
             print "test -s \"$ORVA\"/" answers
             print "cat \"$ORVA\"/" answers " | " $0; answers = ""; next}
           {print}' "$src"
      echo ""
      echo "pwd > \"$src.pwd\""
    } > "$run"
    rm -f "$src.cmd" "$src.pwd"
    (cd "$scratch/clone" &&
     env HOME="$scratch/home" ORVA="$scratch/clone" bash -e "$run") < /dev/null > "$src.out" 2>&1
    status=$?
    problem=""
    if [ "$status" -ne 0 ]; then
      command=$(cat "$src.cmd" 2>/dev/null)
      problem="exit status $status of: ${command:-(the block)}"
    else
      ended=$(cat "$src.pwd")
      missing=""
      for wanted in $(sed -n 's/^[ \t]*# writes:[ \t]*//p' "$src"); do
        [ -s "$ended/$wanted" ] || missing="$missing $wanted"
      done
      [ -n "$missing" ] && problem="missing or empty in $ended:$missing"
    fi
    if [ -n "$problem" ]; then
      failures=$((failures + 1))
      echo "FAILED: $file:$at: the block \"$first\""
      echo "  $problem"
      echo "  last lines of its output:"
      tail -n 15 "$src.out" | sed 's/^/    /'
    fi
  done
done
echo "$blocks blocks run, $failures failed"
[ "$failures" -eq 0 ]
