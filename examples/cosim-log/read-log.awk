# read-log.awk: one attribute of one body from a federation log, as a partner reads it.
#   awk -v body=BARGE1 [-v attribute=position] -f read-log.awk cosim-BARGE.ldat
# prints one line per update of the attribute: the time, then its values (for position: x, y, z
# in the system's length unit, roll, pitch, yaw in radians). It finds the handles by name, as
# the log states them before their first use: the class QAV.Body ("class <class> <name>"), the
# attribute ("attribute <class> <attribute> <name>"), the body's object ("object <object>
# <class> <name>"). A log without its first line "federation-log 1" or its last line "end ..."
# (the run that wrote it did not resign) is refused with exit status 1.
function rest(n,   i, s) {
  # The text after field n: names run to the end of the line and may hold blanks.
  s = $0
  for (i = 1; i <= n; i++) s = substr(s, index(s, " ") + 1)
  return s
}
BEGIN { if (attribute == "") attribute = "position" }
NR == 1 && $0 != "federation-log 1" { bad = "no first line \"federation-log 1\""; exit 1 }
$1 == "class" && rest(2) == "QAV.Body" { cls = $2 }
$1 == "attribute" && $2 == cls && rest(3) == attribute { att = $3 }
$1 == "object" && $3 == cls && rest(3) == body { obj = $2 }
$1 == "update" && obj != "" && $2 == obj && $3 == att {
  line = $4
  for (i = 5; i <= NF; i++) line = line " " $i
  print line
}
{ last = $1 }
END {
  if (bad == "" && last != "end") bad = "no last line \"end ...\": the run did not resign"
  if (bad == "" && obj == "") bad = "no object " body " of class QAV.Body"
  if (bad != "") { print FILENAME ": " bad > "/dev/stderr"; exit 1 }
}
