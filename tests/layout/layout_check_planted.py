#!/usr/bin/env python3
"""Plants one violation of each kind in a temporary copy of the tree and
shows that the layering check finds it, and that the clean copy passes.

usage: layout_check_planted.py ROOT ALLOW-LIST QT-INCLUDE
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "layout_check.py")
SKIPPED = {"build", "tests", "bench", ".git", ".ci"}


def copy_tree(root, target):
    for name in os.listdir(root):
        source = os.path.join(root, name)
        if name in SKIPPED or name.startswith("build"):
            continue
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(target, name),
                            ignore=shutil.ignore_patterns("*.o", "*.so", ".git"))
        elif name == "CMakeLists.txt":
            shutil.copy(source, target)


def run(copy, allow, qt_include):
    result = subprocess.run([sys.executable, CHECK, copy, "--allow", allow,
                             "--qt-include", qt_include], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def append(path, line):
    with open(path, "a", encoding="utf-8") as f:
        f.write("\n" + line + "\n")


def replace(path, old, new):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        raise SystemExit(f"planting failed: {old!r} not in {path}")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new, 1))


# Each case: a name, how to plant it in the copy, and the finding expected.
CASES = [
    ("engine unit includes a widget header",
     lambda c: append(os.path.join(c, "modules/controlvalves/uSuggestDN.cpp"), "#include <QMessageBox>"),
     "include modules/controlvalves/uSuggestDN.cpp QMessageBox"),
    ("engine unit includes a dialog of the tree",
     lambda c: append(os.path.join(c, "modulebase/uQmQnQv.cpp"), '#include "modules/regression/fShowFunction.h"'),
     "include modulebase/uQmQnQv.cpp modules/regression/fShowFunction.h"),
    ("module calls a method by its name",
     lambda c: append(os.path.join(c, "modules/wallthickness/SCMWallThickness.cpp"),
                      'void Planted(QObject* d) { QMetaObject::invokeMethod(d, "SortOps"); }'),
     "call modules/wallthickness/SCMWallThickness.cpp SortOps"),
    ("module calls a method through a by-name helper",
     lambda c: append(os.path.join(c, "modules/wallthickness/SCMWallThickness.cpp"),
                      "bool Ask(QObject* d, const char* Operation) {\n"
                      "    return d->metaObject()->indexOfMethod(Operation) >= 0; }\n"
                      'bool Planted(QObject* d) { return Ask(d, "GetShowDP1DH"); }'),
     "call modules/wallthickness/SCMWallThickness.cpp GetShowDP1DH"),
    ("library links a library it includes nothing from",
     lambda c: replace(os.path.join(c, "modules/wallthickness/CMakeLists.txt"),
                       "LINKS ", "LINKS FQCMRegression "),
     "link FQCMWallThickness FQCMRegression"),
    ("allow-list entry that matches nothing",
     lambda c: append(os.path.join(c, "allow.txt"),
                      "include modulebase/uQmQnQv.cpp QWidget: planted"),
     "allow-list entry matches nothing"),
    ("allow-list entry without a reason",
     lambda c: append(os.path.join(c, "allow.txt"), "include modulebase/uQmQnQv.cpp QWidget"),
     "allow-list entry needs"),
]


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, allow_list, qt_include = argv
    failures = 0
    with tempfile.TemporaryDirectory(prefix="layout-check-") as tmp:
        pristine = os.path.join(tmp, "pristine")
        os.mkdir(pristine)
        copy_tree(root, pristine)
        shutil.copy(allow_list, os.path.join(pristine, "allow.txt"))
        code, output = run(pristine, os.path.join(pristine, "allow.txt"), qt_include)
        if code != 0:
            print(f"FAIL the clean copy does not pass:\n{output}")
            return 1
        print("ok   the clean copy passes")
        for name, plant, expected in CASES:
            copy = os.path.join(tmp, "planted")
            shutil.copytree(pristine, copy)
            plant(copy)
            code, output = run(copy, os.path.join(copy, "allow.txt"), qt_include)
            if code == 1 and expected in output:
                print(f"ok   {name}")
            else:
                print(f"FAIL {name}: status {code}, expected {expected!r} in:\n{output}")
                failures += 1
            shutil.rmtree(copy)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
