#!/bin/sh
# rorva_test.sh <rorva> <orva> <work folder>: the run script with fake programs beside it, alone
# and started by the launcher. Each fake copies the defaults file it sees, its name, number of
# arguments and folder, with FAKE_READ one line of its standard input, with FAKE_KILL_PARENT
# sends that signal to the script, and exits with FAKE_STATUS.
set -u
rorva=$1
orva=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$3
rm -rf "$work" && mkdir -p "$work/bin" || exit 1
work=$(cd "$work" && pwd)
r=$work/bin/rorva
cp "$rorva" "$r" && chmod +x "$r" || exit 1
for program in korvel baldix fentar grimso hulvet; do
  cat > "$work/bin/$program" <<FAKE
#!/bin/sh
cp ORVA_DEF.DAT seen.txt
{ echo $program; echo \$#; pwd; } > ran.txt
[ -n "\${FAKE_READ:-}" ] && read -r line && printf '%s\n' "\$line" > answer.txt
[ -n "\${FAKE_KILL_PARENT:-}" ] && kill -"\$FAKE_KILL_PARENT" \$PPID
exit \${FAKE_STATUS:-0}
FAKE
  chmod +x "$work/bin/$program"
done

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# expect_status <status> <description> <command...>: runs the command, checks its exit status.
expect_status() {
  want=$1 what=$2
  shift 2
  "$@" > out.txt 2>&1
  got=$?
  [ "$got" -eq "$want" ] || fail "$what: exit status $got, expected $want ($(cat out.txt))"
}
# fresh <name>: a new run folder, the current folder from here on.
fresh() {
  mkdir -p "$work/$1" && cd "$work/$1" || exit 1
}
# The user's defaults file: batch, other identifiers, a command file on line 4.
user_defaults() {
  printf 'BATCH\nOTHER\nSTATE\nstatic.cmd\n' > ORVA_DEF.DAT
  cp ORVA_DEF.DAT user.copy
}
only_files() {
  want=$1
  got=$(ls -A | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "files left in $(pwd): '$got', expected '$want'"
}

# A user's defaults file naming a command file: the program sees an interactive run of the
# identifiers given, in the current folder, and the user's file comes back byte for byte.
fresh user
user_defaults
expect_status 0 "korvel with a user's defaults file" "$r" hull1 calm korvel interactive
printf 'INTERACTIVE\nhull1\ncalm\n' > want.txt
cmp -s seen.txt want.txt || fail "korvel saw: $(cat seen.txt)"
printf 'korvel\n0\n%s\n' "$work/user" > want.txt
cmp -s ran.txt want.txt || fail "korvel ran as: $(cat ran.txt)"
cmp -s ORVA_DEF.DAT user.copy || fail "the user's defaults file changed"
only_files "ORVA_DEF.DAT out.txt ran.txt seen.txt user.copy want.txt "

# --help prints the usage and what the script does on standard output with status 0, as the
# programs do, and touches no file; a wrong command line still gives the usage with status 2.
fresh help
user_defaults
"$r" --help > help.txt 2> err.txt
[ $? -eq 0 ] || fail "rorva --help ended with a non-zero status"
head -n 1 help.txt | grep -q '^usage: rorva <system identifier>' || fail "rorva --help: $(cat help.txt)"
grep -q 'Exit status' help.txt || fail "rorva --help says no exit status: $(cat help.txt)"
[ -s err.txt ] && fail "rorva --help wrote on standard error: $(cat err.txt)"
cmp -s ORVA_DEF.DAT user.copy || fail "rorva --help changed the defaults file"
expect_status 2 "a command line of one word" "$r" hull1
only_files "ORVA_DEF.DAT err.txt help.txt out.txt user.copy "

# A failing program: its status, and the user's file back.
fresh failing
user_defaults
expect_status 3 "a program that exits 3" env FAKE_STATUS=3 "$r" hull1 calm baldix interactive
cmp -s ORVA_DEF.DAT user.copy || fail "the user's defaults file changed after a failure"
only_files "ORVA_DEF.DAT out.txt ran.txt seen.txt user.copy "

# The script interrupted while the program runs.
fresh interrupted
user_defaults
expect_status 143 "an interrupted run" env FAKE_KILL_PARENT=TERM "$r" hull1 calm fentar interactive
cmp -s ORVA_DEF.DAT user.copy || fail "the user's defaults file changed after an interruption"
only_files "ORVA_DEF.DAT out.txt ran.txt seen.txt user.copy "

# The script killed outright (nothing of it runs after the signal): the user's file stays aside
# under its saved name until the next run in the folder puts it back, says so on standard error,
# and then runs as always.
fresh killed
user_defaults
expect_status 137 "a killed run" env FAKE_KILL_PARENT=KILL "$r" hull1 calm fentar interactive
set -- ORVA_DEF.DAT.user.??????
[ $# -eq 1 ] && [ -e "$1" ] || fail "after kill -9 the saved files are: $*"
cmp -s "$1" user.copy || fail "the saved file is not the user's"
saved_name=$1
"$r" hull2 storm baldix interactive > out.txt 2> err.txt
[ $? -eq 0 ] || fail "the run after a killed one ended with $?"
said="rorva: ORVA_DEF.DAT put back from $saved_name, left by a run that did not end"
[ "$(cat err.txt)" = "$said" ] ||
  fail "the run after a killed one said: $(cat err.txt)"
printf 'INTERACTIVE\nhull2\nstorm\n' > want.txt
cmp -s seen.txt want.txt || fail "the run after a killed one saw: $(cat seen.txt)"
cmp -s ORVA_DEF.DAT user.copy || fail "the user's defaults file did not come back after kill -9"
only_files "ORVA_DEF.DAT err.txt out.txt ran.txt seen.txt user.copy want.txt "

# Two saved files: neither is chosen on a guess; both are named and the run goes on.
fresh two-saved
user_defaults
printf 'INTERACTIVE\nx\ny\n' > ORVA_DEF.DAT.user.aaaaaa
printf 'INTERACTIVE\nz\nw\n' > ORVA_DEF.DAT.user.bbbbbb
"$r" hull1 calm korvel interactive > out.txt 2> err.txt ||
  fail "a run beside two saved files failed"
grep -q 'ORVA_DEF.DAT.user.aaaaaa ORVA_DEF.DAT.user.bbbbbb' err.txt ||
  fail "two saved files were not named: $(cat err.txt)"
cmp -s ORVA_DEF.DAT user.copy || fail "the user's file changed beside two saved files"
[ -e ORVA_DEF.DAT.user.aaaaaa ] && [ -e ORVA_DEF.DAT.user.bbbbbb ] || fail "a saved file went"

# Without a defaults file none is left; "dummy" is a blank identifier.
fresh none
for program in korvel baldix fentar grimso hulvet; do
  expect_status 0 "$program without a defaults file" "$r" dummy calm $program interactive
  [ "$(head -n 1 ran.txt)" = "$program" ] || fail "$program started $(head -n 1 ran.txt)"
done
printf 'INTERACTIVE\n\ncalm\n' > want.txt
cmp -s seen.txt want.txt || fail "with dummy the program saw: $(cat seen.txt)"
expect_status 0 "two dummies" "$r" dummy dummy grimso interactive
printf 'INTERACTIVE\n\n\n' > want.txt
cmp -s seen.txt want.txt || fail "with two dummies the program saw: $(cat seen.txt)"
only_files "out.txt ran.txt seen.txt want.txt "

# Words of no program of this suite, and command lines refused before anything changes.
fresh refused
user_defaults
for word in jostra table; do
  expect_status 1 "$word" "$r" x y $word interactive
  [ "$(cat out.txt)" = "$word: program not available" ] || fail "$word said: $(cat out.txt)"
done
expect_status 2 "an identifier with a line end" "$r" "a
static.cmd" calm korvel interactive
expect_status 2 "an unknown word" "$r" x y nonsense interactive
expect_status 2 "a mode other than interactive" "$r" x y korvel batch
expect_status 2 "three arguments" "$r" x y korvel
cmp -s ORVA_DEF.DAT user.copy || fail "a refused command line changed the defaults file"
only_files "ORVA_DEF.DAT out.txt user.copy "

# Shell syntax in an identifier is only text.
fresh syntax
expect_status 0 "shell syntax" "$r" 'a;touch x' '$(touch y)' korvel interactive
printf 'INTERACTIVE\na;touch x\n$(touch y)\n' > want.txt
cmp -s seen.txt want.txt || fail "with shell syntax the program saw: $(cat seen.txt)"
only_files "out.txt ran.txt seen.txt want.txt "

# The launcher starts the script beside the programs and shares its standard input with them:
# the fake reads the line after INP, the launcher the lines after that.
fresh launcher
user_defaults
printf 'INP\nanswer for korvel\nLIS\n\nTERM\n' |
  ORVA_BINDIR="$work/bin" FAKE_READ=1 "$orva" hull1 calm > screen.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the launcher ended with exit status $status"
printf 'INTERACTIVE\nhull1\ncalm\n' > want.txt
cmp -s seen.txt want.txt || fail "korvel started by the launcher saw: $(cat seen.txt)"
[ "$(cat answer.txt 2>/dev/null)" = "answer for korvel" ] ||
  fail "korvel read from the shared input: $(cat answer.txt 2>/dev/null)"
grep -q '^System identifier            : hull1$' screen.txt ||
  fail "the launcher lost its input after the program (screen in $(pwd)/screen.txt)"
cmp -s ORVA_DEF.DAT user.copy || fail "the user's defaults file changed under the launcher"
only_files "ORVA_DEF.DAT answer.txt ran.txt screen.txt seen.txt user.copy want.txt "

# The launcher started in a folder where a killed run left the user's file aside puts it back
# before its menu, and says so.
fresh launcher-killed
user_defaults
mv ORVA_DEF.DAT ORVA_DEF.DAT.user.k1ll3d
printf 'INTERACTIVE\nhull1\ncalm\n' > ORVA_DEF.DAT
printf 'TERM\n' | ORVA_BINDIR="$work/bin" "$orva" hull1 calm > screen.txt 2>&1
[ $? -eq 0 ] || fail "the launcher after a killed run ended with $?"
grep -q '^ORVA_DEF.DAT put back from ORVA_DEF.DAT.user.k1ll3d, left by a run that did not end$' \
  screen.txt || fail "the launcher did not say it put the file back (screen in $(pwd)/screen.txt)"
cmp -s ORVA_DEF.DAT user.copy || fail "the launcher did not put the user's file back"
only_files "ORVA_DEF.DAT screen.txt user.copy "

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "rorva: all checks passed"
