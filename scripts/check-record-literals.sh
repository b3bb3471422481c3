#!/usr/bin/env bash
# check-record-literals.sh [file...]: fails, printing file:line, where a stored record or a store
# array is indexed by a bare integer literal above 1 instead of a name from the layout tables.
# Without arguments it checks the sources under src/ and apps/; tests and test data are left out
# (a file named on the command line is checked wherever it lies).
#
# It also fails where a word is made from a number (Word::at(...), KelmWord::at(...),
# word_t<...>::at(...), WordOf<...>::at(...)) outside a layout header: only a layout makes
# words. Layout headers are src/base/record_layout.h and the headers that define a layout list;
# this form is checked under src/, apps/ and bench/, tests included.
#
# Two sets of forms: the first fails wherever it stands. The second (member and generic record
# views, store arrays reached through arr<T>, offsets plus a number, local constants that hold a
# word or array number) fails too, except at the sites listed in
# scripts/record-literals-allowed.txt ("path: code" lines, the code as the report prints it),
# the sites still to be named; a listed site that is gone is reported, so that the list only
# shrinks.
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
# A record view kept as a member (kdyn_, r_, stif_), a view named for what it is (rec, record,
# block), or any record view above, indexed by a number; kdyn_(23), r_(7), rec(21), block(75).
MEMBER = r"(?<![\w.:])(?:\w+(?:\.|->))?[A-Za-z]\w*_"
GENERIC = r"(?<![\w.:])(?:\w+(?:\.|->))?(?:rec|record|block)"
ANY_VIEW = r"(?:%s|%s|%s_?)" % (MEMBER, GENERIC, REC)
LISTED_PATTERNS = [
    re.compile(r"(?:%s|%s)\s*\(\s*(?:%s,\s*)?%s\s*\)" % (MEMBER, GENERIC, ARG, LIT)),
    re.compile(r"(?:%s|%s)\s*\.\s*(?:get_or|span|from|part|ptr|subview|clip)\s*\(\s*%s\s*[,)]"
               % (MEMBER, GENERIC, LIT)),
    # arr<float>(iwa, 174), run_.arr<const I32>(15), has_array(IWA, 173), DMSGET(IWA, 11, w)
    re.compile(r"\barr\s*<[^<>;]*>\s*\(\s*(?:%s,\s*)?%s\s*\)" % (ARG, LIT)),
    re.compile(r"\b(?:has_array|DMSGET|DMSPUT)\s*\(\s*[^,;]*,\s*%s\s*[,)]" % LIT),
    # rdyn(o + 5), kdyn_(p + 23), kbdy(ibdy, o + 2), rthr.get_or(p + 4, 0)
    re.compile(r"%s\s*\(\s*(?:%s,\s*)?[\w.]+\s*\+\s*%s\s*\)" % (ANY_VIEW, ARG, LIT)),
    re.compile(r"%s\s*\.\s*(?:get_or|span|from|part|ptr|subview|clip)\s*\(\s*[\w.]+\s*\+\s*%s"
               r"\s*[,)]" % (ANY_VIEW, LIT)),
]
# A local constant holding a number, constexpr I32 kDpActive = 229, is caught where it reaches a
# record word or a store array: the forms above with its name in place of the number.
CONSTANT = re.compile(r"\bconstexpr\s+(?:const\s+)?(?:I32|I64|int|std::int32_t|std::int64_t|"
                      r"auto)\s+(k\w*)\s*=\s*%s\s*;" % LIT)


# Making a word from a number: Word::at(7), sysdb::kelm::KelmWord::at(p), rt::word::at(p),
# layout::word_t<kLayout>::at(p), layout::WordOf<Kind>::at(p).
TEMPLATE_ARGS = r"<(?:[^<>;]|<(?:[^<>;]|<[^<>;]*>)*>)*>"
WORD_FROM_NUMBER = re.compile(r"(?<![\w.])(?:\w*Word|word|\w*word_t\s*%s|WordOf\s*%s)\s*::\s*at\s*\("
                              % (TEMPLATE_ARGS, TEMPLATE_ARGS))
LAYOUT_LIST = re.compile(r"\bORVA_(?:RECORD_LAYOUT(?:_FROM0|_OF)?|ARRAY_NUMBER_LAYOUT)\s*\(")


def is_layout_header(path, lines):
    """record_layout.h, or a header whose code (not a comment) defines a layout list."""
    if os.path.normpath(path) == os.path.join("src", "base", "record_layout.h"):
        return True
    return path.endswith(".h") and any(LAYOUT_LIST.search(line) for line in lines)


def uses(name):
    word = r"%s\b" % re.escape(name)
    view = r"(?:%s|%s|%s_?)" % (MEMBER, GENERIC, REC)
    return [
        re.compile(r"%s\s*\(\s*(?:%s,\s*)?(?:[\w.]+\s*\+\s*)?%s\s*\)" % (view, ARG, word)),
        re.compile(r"%s\s*\.\s*(?:get_or|span|from|part|ptr|subview|clip|at)\s*\(\s*"
                   r"(?:[\w.]+\s*\+\s*)?%s\s*[,)]" % (view, word)),
        re.compile(r"\b(?:arr|array_view)\s*<[^<>;]*>\s*\(\s*(?:%s,\s*)?%s\s*\)" % (ARG, word)),
        re.compile(r"\b(?:has_array|DMSGET|DMSPUT|DMSDEF|DMSALC|DMSPNT|DMSPT5|DMSREL|DMSINF|"
                   r"DMSSHR|array_extent)\s*\(\s*[^,;]*,\s*%s\s*[,)]" % word),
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
    for top in ("src", "apps", "bench"):
        for root, dirs, names in os.walk(top):
            dirs.sort()
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(root, name)


ALLOWED = "scripts/record-literals-allowed.txt"


def allowed_sites():
    sites = set()
    if os.path.exists(ALLOWED):
        for line in open(ALLOWED, encoding="utf-8"):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                sites.add(line)
    return sites


def listed_findings(path, lines):
    """The second set's sites of a file: (line number, code)."""
    out = []
    for number, line in enumerate(lines, 1):
        if any(p.search(line) for p in LISTED_PATTERNS):
            out.append((number, line.strip()))
    for number, line in enumerate(lines, 1):
        m = CONSTANT.search(line)
        if not m:
            continue
        name = m.group(1)
        candidates = [other for k, other in enumerate(lines, 1) if k != number and name in other]
        if not candidates:
            continue
        forms = uses(name)
        if any(p.search(other) for other in candidates for p in forms):
            out.append((number, line.strip()))
    return sorted(set(out))


explicit = bool(sys.argv[1:])
allowed = allowed_sites()
seen = set()
found = 0
for path in files(sys.argv[1:]):
    lines = code_lines(path)
    if not is_layout_header(path, lines):
        for number, line in enumerate(lines, 1):
            if WORD_FROM_NUMBER.search(line):
                site = "%s: %s" % (os.path.normpath(path), line.strip())
                if site in allowed:
                    seen.add(site)
                    continue
                print("%s:%d: a word made from a number outside a layout: %s"
                      % (path, number, line.strip()))
                found += 1
    if not explicit and (is_test(path) or path.startswith("bench" + os.sep)):
        continue
    for number, line in enumerate(lines, 1):
        if any(p.search(line) for p in PATTERNS):
            print("%s:%d: record or store view indexed by a bare number: %s"
                  % (path, number, line.strip()))
            found += 1
    for number, code in listed_findings(path, lines):
        site = "%s: %s" % (os.path.normpath(path), code)
        if site in allowed:
            seen.add(site)
            continue
        print("%s:%d: record word or store array by a bare number: %s" % (path, number, code))
        found += 1
if not explicit:
    for site in sorted(allowed - seen):
        print("%s: listed in %s but no longer found; take it off the list" % (site, ALLOWED))
        found += 1
if found:
    print("%d bare word or array numbers; name them in the layout tables" % found,
          file=sys.stderr)
    sys.exit(1)
PY
