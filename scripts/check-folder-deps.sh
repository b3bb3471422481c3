#!/usr/bin/env bash
# check-folder-deps.sh: fails, printing what differs, where a folder of src/ includes a folder
# that its orva_library DEPS do not name, or names in DEPS a folder that its code does not
# include. Code is every .h and .cpp of the folder but the tests; what only the tests include
# (the *_test.cpp files, jvm_tests/, testdata/ and the sources from outside that the test
# program compiles) belongs in TEST_DEPS (or in a
# target_link_libraries of the folder's test program), never in DEPS. Libraries that are not
# folders (orva_lapack) are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - <<'PY'
import os
import re
import sys

SRC = "src"
folders = sorted(d for d in os.listdir(SRC)
                 if os.path.isfile(os.path.join(SRC, d, "CMakeLists.txt")))
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([A-Za-z0-9_]+)/[^">]+[">]', re.M)


def strip_comments(text):
    return re.sub(r"#[^\n]*", "", text)


def library_lists(folder):
    """DEPS and test libraries named in the folder's CMakeLists.txt."""
    text = strip_comments(open(os.path.join(SRC, folder, "CMakeLists.txt")).read())
    call = re.search(r"\borva_library\s*\(([^)]*)\)", text)
    if not call:
        return None, None
    words = call.group(1).split()
    lists = {"DEPS": set(), "TEST_DEPS": set()}
    current = None
    for w in words[1:]:
        if w in lists:
            current = w
        elif current:
            lists[current].add(w)
    for link in re.finditer(r"\btarget_link_libraries\s*\(\s*orva_%s_tests\s+([^)]*)\)" % folder,
                            text):
        lists["TEST_DEPS"].update(w for w in link.group(1).split()
                                  if w not in ("PRIVATE", "PUBLIC", "INTERFACE"))
    return lists["DEPS"], lists["TEST_DEPS"]


def is_test(rel):
    parts = rel.split(os.sep)
    return (parts[-1].endswith("_test.cpp") or parts[-1].endswith("_test.h")
            or "testdata" in parts or "jvm_tests" in parts)


def test_sources(folder):
    """Sources outside the folder that its test program compiles (target_sources)."""
    text = strip_comments(open(os.path.join(SRC, folder, "CMakeLists.txt")).read())
    out = []
    for call in re.finditer(r"\btarget_sources\s*\(\s*orva_%s_tests\s+([^)]*)\)" % folder, text):
        for w in call.group(1).split():
            path = w.replace("${PROJECT_SOURCE_DIR}/", "")
            if os.path.isfile(path):
                out.append(path)
                header = os.path.splitext(path)[0] + ".h"
                if os.path.isfile(header):
                    out.append(header)
    return out


def scan(path, folder, target):
    for m in INCLUDE.finditer(open(path, encoding="utf-8", errors="replace").read()):
        inc = m.group(1)
        if inc in folders and inc != folder:
            target.setdefault(inc, path)


def includes(folder):
    code, tests = {}, {}
    for path in test_sources(folder):
        scan(path, folder, tests)
    top = os.path.join(SRC, folder)
    for root, dirs, names in os.walk(top):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, top)
            scan(path, folder, tests if is_test(rel) else code)
    return code, tests


def as_folders(libs):
    return {l[len("orva_"):] for l in libs if l.startswith("orva_") and l[len("orva_"):] in folders}


faults = 0
for folder in folders:
    deps, test_deps = library_lists(folder)
    if deps is None:
        continue
    deps, test_deps = as_folders(deps), as_folders(test_deps)
    code, tests = includes(folder)
    for inc in sorted(set(code) - deps):
        print("src/%s: %s includes %s/, which DEPS do not name" % (folder, code[inc], inc))
        faults += 1
    for dep in sorted(deps - set(code)):
        if dep in tests:
            print("src/%s: DEPS name orva_%s, which only the tests include: move it to TEST_DEPS"
                  % (folder, dep))
        else:
            print("src/%s: DEPS name orva_%s, which the folder does not include" % (folder, dep))
        faults += 1
    for inc in sorted(set(tests) - deps - test_deps):
        print("src/%s: %s includes %s/, which neither DEPS nor TEST_DEPS name"
              % (folder, tests[inc], inc))
        faults += 1
    for dep in sorted(test_deps - set(tests)):
        print("src/%s: TEST_DEPS name orva_%s, which no test includes" % (folder, dep))
        faults += 1
    for dep in sorted(test_deps & deps):
        print("src/%s: orva_%s is named in DEPS and TEST_DEPS" % (folder, dep))
        faults += 1
if faults:
    print("%d folder dependencies differ from the includes" % faults, file=sys.stderr)
    sys.exit(1)
PY
