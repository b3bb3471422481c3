#!/usr/bin/env bash
# check-record-literals.sh [file...]: fails, printing file:line, where a stored record or a store
# array is indexed by a bare integer literal above 1 instead of a name from the layout tables.
# Without arguments it checks the sources under src/ and apps/; tests and test data are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os
import re
import sys

# Views of the stored records, as the code names them, and the names of their layouts.
RECORDS = ("isys kbdy irbdy kelm relm kdyn rdyn kcpl rcpl kcpt rcpt kthr rthr kdhf rdhf kspf "
           "rspf kxfo rxfo ktdm rtdm klsu rlsu kgui kguide rway rwaypt kwturb rwturb kvturb "
           "rvturb khcpl rhcpl kdwa kdwe rdwe kdwt kddc rddc rsml kbra rbra kjnt rjnt icurpa "
           "rcurpa iirwav irewav rrewav iwinpa rwinpa kgec rgec").split()
LIT = r"(?:[2-9]|[1-9][0-9]+)"  # a bare integer above 1
REC = r"(?<![\w.:])(?:\w+(?:\.|->))?(?:%s)" % "|".join(RECORDS)
ARG = r"[^(),;]*(?:\([^()]*\)[^(),;]*)*"  # one argument, calls inside it allowed
PATTERNS = [
    # kdyn(23), c_.kdyn(2), kbdy(ibdy, 83), rdyn[12]
    re.compile(r"%s\s*\(\s*(?:%s,\s*)?%s\s*\)" % (REC, ARG, LIT)),
    re.compile(r"%s\s*\[\s*%s\s*\]" % (REC, LIT)),
    # kdyn.part(8, 2), isys.get_or(91, 0), kbdy.from(36)
    re.compile(r"%s\s*\.\s*(?:get_or|span|from|part|ptr|subview|clip)\s*\(\s*%s\s*[,)]"
               % (REC, LIT)),
    # dms::array_view<float>(iwa, 154)
    re.compile(r"\barray_view\s*<[^<>;]*>\s*\(\s*%s,\s*%s\s*\)" % (ARG, LIT)),
    # ctx.reals(89), ctx_.ints(99), reals(ctx, 154), c_.ints_from(43, ...)
    re.compile(r"\bctx_?\s*\.\s*(?:ints|reals)(?:_from)?\s*\(\s*%s\s*[,)]" % LIT),
    re.compile(r"\b(?:ints|reals)\s*\(\s*ctx_?\s*,\s*%s\s*\)" % LIT),
    re.compile(r"(?<![\w.])(?:c_|x|c)\s*\.\s*(?:ints|reals)(?:_from)?\s*\(\s*%s\s*[,)]" % LIT),
    # DMSPNT(iwa, 101, ...), array_extent(iwa, 154): the store's own routines
    re.compile(r"\b(?:DMSDEF|DMSALC|DMSPNT|DMSPT5|DMSREL|DMSINF|DMSSHR|array_extent)\s*\(\s*"
               r"[^,;]*,\s*%s\s*[,)]" % LIT),
]


def is_test(path):
    name = os.path.basename(path)
    parts = path.split(os.sep)
    return ("_test" in name or name.startswith("test_") or "test_system" in name
            or "test_fixture" in name or "testdata" in parts or "tests" in parts)


def code_lines(path):
    """The lines of a C++ file without comments and string literals."""
    text = open(path, encoding="utf-8", errors="replace").read()
    out, i, n, state = [], 0, len(text), None
    while i < n:
        c = text[i]
        if state is None:
            if text.startswith("//", i):
                j = text.find("\n", i)
                i = n if j < 0 else j
                continue
            if text.startswith("/*", i):
                j = text.find("*/", i + 2)
                out.append("\n" * text.count("\n", i, n if j < 0 else j))
                i = n if j < 0 else j + 2
                continue
            if c in "\"'":
                state = c
            out.append(c)
        else:
            if c == "\\":
                out.append(" " if text[i + 1:i + 2] != "\n" else "\n")
                i += 2
                continue
            if c == state:
                state = None
                out.append(c)
            else:
                out.append("\n" if c == "\n" else " ")
        i += 1
    return "".join(out).split("\n")


def files(args):
    if args:
        yield from args
        return
    for top in ("src", "apps"):
        for root, dirs, names in os.walk(top):
            dirs.sort()
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(root, name)


found = 0
for path in files(sys.argv[1:]):
    if is_test(path):
        continue
    for number, line in enumerate(code_lines(path), 1):
        if any(p.search(line) for p in PATTERNS):
            print("%s:%d: record or store view indexed by a bare number: %s"
                  % (path, number, line.strip()))
            found += 1
if found:
    print("%d bare word or array numbers; name them in the layout tables" % found,
          file=sys.stderr)
    sys.exit(1)
PY
