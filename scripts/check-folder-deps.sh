#!/usr/bin/env bash
# check-folder-deps.sh [root]: fails, printing what differs, where a folder of src/ includes a
# folder that its orva_library DEPS do not name, names in DEPS a folder that its code does not
# include, or names or includes a folder that is not below it in the folder order (ORVA_FOLDERS
# in the top-level CMakeLists.txt, lowest first: CMake would configure the cycle); and where a
# program of apps/ includes a folder that its orva_program DEPS do not name, or names one that it
# does not include. Code is every .h and .cpp of the folder but the tests; what only the tests
# include (the *_test.cpp files, jvm_tests/, testdata/ and the sources from outside that the test
# program compiles) belongs in TEST_DEPS (or in a target_link_libraries of the folder's test
# program), never in DEPS. An include counts by the file it reaches: "<folder>/..." from src/,
# and one written relative to the including file ("../<folder>/...") from there. Libraries that
# are not folders (orva_lapack) are left alone. root (default: this checkout) is the tree checked.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
exec python3 - <<'PY'
import os
import re
import sys

SRC = "src"
APPS = "apps"
folders = sorted(d for d in os.listdir(SRC)
                 if os.path.isfile(os.path.join(SRC, d, "CMakeLists.txt")))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def strip_comments(text):
    return re.sub(r"#[^\n]*", "", text)


def folder_order():
    """ORVA_FOLDERS of the top-level CMakeLists.txt: folder -> place, lowest first."""
    text = strip_comments(open("CMakeLists.txt").read())
    m = re.search(r"\bset\s*\(\s*ORVA_FOLDERS\s+([^)]*)\)", text)
    if not m:
        print("CMakeLists.txt: no set(ORVA_FOLDERS ...)", file=sys.stderr)
        sys.exit(1)
    return {f: i for i, f in enumerate(m.group(1).split())}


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


def program_deps(app):
    """DEPS of the orva_program call in apps/<app>/CMakeLists.txt, or None."""
    text = strip_comments(open(os.path.join(APPS, app, "CMakeLists.txt")).read())
    call = re.search(r"\borva_program\s*\(([^)]*)\)", text)
    if not call:
        return None
    words = call.group(1).split()
    return set(words[words.index("DEPS") + 1:]) if "DEPS" in words else set()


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


def included_folder(path, quote, name):
    """The folder of src/ whose file the include reaches, or None."""
    here = os.path.normpath(os.path.join(os.path.dirname(path), name))
    if quote == '"' and (name.startswith(("./", "../")) or os.path.isfile(here)):
        target = here
    else:
        target = os.path.normpath(os.path.join(SRC, name))
    rel = os.path.relpath(target, SRC).split(os.sep)
    if len(rel) > 1 and rel[0] in folders:
        return rel[0]
    return None


def scan(path, own, target):
    for m in INCLUDE.finditer(open(path, encoding="utf-8", errors="replace").read()):
        inc = included_folder(path, m.group(1), m.group(2).strip())
        if inc and inc != own:
            target.setdefault(inc, path)


def sources(top):
    for root, dirs, names in os.walk(top):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(root, name)


def includes(folder):
    code, tests = {}, {}
    for path in test_sources(folder):
        scan(path, folder, tests)
    top = os.path.join(SRC, folder)
    for path in sources(top):
        scan(path, folder, tests if is_test(os.path.relpath(path, top)) else code)
    return code, tests


def as_folders(libs):
    return {l[len("orva_"):] for l in libs if l.startswith("orva_") and l[len("orva_"):] in folders}


order = folder_order()
faults = 0


def fault(text):
    global faults
    print(text)
    faults += 1


for folder in folders:
    if folder not in order:
        fault("src/%s: not in ORVA_FOLDERS of CMakeLists.txt" % folder)
for folder in folders:
    deps, test_deps = library_lists(folder)
    if deps is None:
        continue
    deps, test_deps = as_folders(deps), as_folders(test_deps)
    code, tests = includes(folder)
    if folder in order:
        place = order[folder]
        # A folder outside the order is reported above; as a dependency it is never below.
        above = lambda f: order.get(f, len(order)) >= place
        for dep in sorted(d for d in deps if above(d)):
            fault("src/%s: DEPS name orva_%s, which is not below %s in the folder order"
                  % (folder, dep, folder))
        for dep in sorted(d for d in test_deps if above(d)):
            fault("src/%s: TEST_DEPS name orva_%s, which is not below %s in the folder order"
                  % (folder, dep, folder))
        for inc in sorted(i for i in set(code) | set(tests) if above(i)):
            fault("src/%s: %s includes %s/, which is not below %s in the folder order"
                  % (folder, code.get(inc) or tests[inc], inc, folder))
    for inc in sorted(set(code) - deps):
        fault("src/%s: %s includes %s/, which DEPS do not name" % (folder, code[inc], inc))
    for dep in sorted(deps - set(code)):
        if dep in tests:
            fault("src/%s: DEPS name orva_%s, which only the tests include: move it to TEST_DEPS"
                  % (folder, dep))
        else:
            fault("src/%s: DEPS name orva_%s, which the folder does not include" % (folder, dep))
    for inc in sorted(set(tests) - deps - test_deps):
        fault("src/%s: %s includes %s/, which neither DEPS nor TEST_DEPS name"
              % (folder, tests[inc], inc))
    for dep in sorted(test_deps - set(tests)):
        fault("src/%s: TEST_DEPS name orva_%s, which no test includes" % (folder, dep))
    for dep in sorted(test_deps & deps):
        fault("src/%s: orva_%s is named in DEPS and TEST_DEPS" % (folder, dep))

apps = sorted(d for d in os.listdir(APPS) if os.path.isfile(os.path.join(APPS, d, "CMakeLists.txt"))
              ) if os.path.isdir(APPS) else []
for app in apps:
    deps = program_deps(app)
    if deps is None:
        continue
    deps = as_folders(deps)
    code = {}
    for path in sources(os.path.join(APPS, app)):
        scan(path, None, code)
    for inc in sorted(set(code) - deps):
        fault("apps/%s: %s includes %s/, which DEPS do not name" % (app, code[inc], inc))
    for dep in sorted(deps - set(code)):
        fault("apps/%s: DEPS name orva_%s, which the program does not include" % (app, dep))
sys.stdout.flush()
if faults:
    print("%d folder dependencies differ from the includes or the folder order" % faults,
          file=sys.stderr)
    sys.exit(1)
PY
