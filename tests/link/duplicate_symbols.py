#!/usr/bin/env python3
"""Lists the symbols that two parts of one program define.

A program of the tree is its executable (its own objects and the object
libraries compiled into it) and the shared libraries of the tree it loads.
When two of them define the same strong symbol, the dynamic linker binds
every call to one of the two: a class of one name in two places then runs
the other one's code with this one's data. The linker reports such a clash
only inside one module, so this check looks across the modules.

Arguments: a file naming one program a line, and the folders holding the
tree's shared libraries. Each program is checked with every library of the
tree it needs, directly or through another one. Found symbols are printed
as "<program>: <symbol> in <module>, <module>"; a program that is not built
is named and skipped.

Exit status 0 when no program has a clash, 1 with clashes, 2 on bad
arguments or a tool that fails.
"""

import os
import re
import subprocess
import sys

# Strong definitions: text, data, read-only data, bss and small data.
# Weak ("W", "V"), unique ("u"), indirect ("i") and absolute ("A") symbols
# may be defined by several modules by design.
STRONG = set("TDBRGS")

# What the linker puts into every module.
LINKER_SYMBOLS = {
    "_init", "_fini", "_edata", "_end", "__bss_start", "_start", "__data_start",
    "data_start", "_IO_stdin_used", "__dso_handle", "__TMC_END__", "__libc_csu_init",
    "__libc_csu_fini", "main",
}

NEEDED = re.compile(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]")
COPY = re.compile(r"R_X86_64_COPY\s+\S+\s+(\S+)")


def run(args):
    try:
        return subprocess.run(args, check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        print("cannot run %s: %s" % (args[0], error), file=sys.stderr)
        sys.exit(2)


def defined(path, dynamic):
    """The strong global symbols a module defines (its export table for a
    library, its whole symbol table for a program)."""
    args = ["nm", "--defined-only", "--extern-only", "--format=posix"]
    if dynamic:
        args.append("--dynamic")
    symbols = set()
    for line in run(args + [path]).splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[1] in STRONG:
            name = fields[0].split("@")[0]
            if name not in LINKER_SYMBOLS:
                symbols.add(name)
    return symbols


def copied(path):
    """The data a program holds a copy of: its definition stands for the
    library's, it is no second one."""
    return set(COPY.findall(run(["readelf", "--relocs", "--wide", path])))


def needed(path):
    return NEEDED.findall(run(["readelf", "--dynamic", "--wide", path]))


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[0], encoding="utf-8") as listing:
        programs = [line.strip() for line in listing if line.strip()]
    folders = argv[1:]

    libraries = {}

    def library(name):
        """The tree's library of that file name with what it defines and
        needs; None for a library from outside the tree."""
        if name not in libraries:
            found = None
            for folder in folders:
                path = os.path.join(folder, name)
                if os.path.isfile(path):
                    found = (path, defined(path, True), needed(path))
                    break
            libraries[name] = found
        return libraries[name]

    clashes = 0
    checked = 0
    for program in programs:
        if not os.path.isfile(program):
            print("not built, not checked: %s" % program)
            continue
        checked += 1
        modules = [(os.path.basename(program), defined(program, False) - copied(program))]
        pending = needed(program)
        seen = set()
        while pending:
            name = pending.pop(0)
            if name in seen:
                continue
            seen.add(name)
            found = library(name)
            if found:
                modules.append((name, found[1]))
                pending.extend(found[2])
        owners = {}
        for module, symbols in modules:
            for symbol in symbols:
                owners.setdefault(symbol, []).append(module)
        twice = sorted(s for s in owners if len(owners[s]) > 1)
        readable = run(["c++filt"] + twice).splitlines() if twice else []
        for symbol, shown in zip(twice, readable):
            clashes += 1
            print("%s: %s in %s" % (os.path.basename(program), shown, ", ".join(owners[symbol])))
    print("%d programs checked, %d symbols defined twice" % (checked, clashes))
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
