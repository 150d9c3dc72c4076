#!/usr/bin/env python3
"""The Debian package declares what the programs load at run time.

The library scan of the package finds only what the programs link. What they
load later (a library opened by name, a Qt SQL driver, the ODBC driver a
driver uses) is declared by hand in packaging/CMakeLists.txt: needed ones as
Depends, those of optional features as Recommends. This check knows every
such load of the sources, fails when one of them is not declared in its
field, and fails when a source loads something it does not know of, so that
a new run-time load is declared before it ships.

Usage: runtime_loads_check.py SOURCE_DIR CPACK_CONFIG
"""
import pathlib
import re
import sys

# Each load: the source, the text there that shows it, the packages that
# bring what it loads and the field they belong in.
LOADS = [
    ("core/export/Fluvon.Export.WorkbookWriter.cpp", '"libxlsxwriter.so.4"',
     ["libxlsxwriter4"], "DEPENDS"),
    # The SQL-server mode: PostgreSQL, or Microsoft SQL Server through
    # FreeTDS's ODBC driver.
    ("core/database/SQLConnection.cpp", 'QStringLiteral("QPSQL")',
     ["libqt6sql6-psql"], "RECOMMENDS"),
    ("core/database/SQLConnection.cpp", 'QStringLiteral("QODBC")',
     ["libqt6sql6-odbc", "tdsodbc"], "RECOMMENDS"),
    # The valve editor's link to the valve maker's product database: its
    # Access file through mdbtools' ODBC driver, or a copy as SQLite.
    ("editors/ValveDbEditor/dmFisher.cpp", 'QStringLiteral("MDBTools")',
     ["libqt6sql6-odbc", "odbc-mdbtools"], "RECOMMENDS"),
    ("editors/ValveDbEditor/dmFisher.cpp", 'QLatin1String("QSQLITE")',
     ["libqt6sql6-sqlite"], "RECOMMENDS"),
]

# Sources that load only libraries of the installation itself or of a folder
# the user names (image and customising libraries beside the program, the
# property libraries and an installed REFPROP): nothing to declare.
OWN_LIBRARIES = {
    "base/forms/DMGui.cpp",
    "base/settings/UCustomizeFluvon.cpp",
    "core/substances/uDLLList.cpp",
    "core/substances/refprop_unit.cpp",
}

LOADING = re.compile(
    r"\bdlopen\(|\bQLibrary\s+\w+\(|make_unique<QLibrary>|QSqlDatabase::addDatabase\(|"
    r"\bQPluginLoader\b")
FOLDERS = ["automation", "base", "core", "editors", "modulebase", "modules", "shared",
           "tools", "windows"]


def declared(config_text):
    fields = {}
    for field in ("DEPENDS", "RECOMMENDS", "SUGGESTS"):
        m = re.search(r'set\(CPACK_DEBIAN_PACKAGE_%s "([^"]*)"\)' % field, config_text)
        names = m.group(1) if m else ""
        fields[field] = {p.strip().split(" ")[0] for p in names.split(",") if p.strip()}
    return fields


def main():
    source, config = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    fields = declared(config.read_text())
    problems = []
    for file, evidence, packages, field in LOADS:
        text = (source / file).read_text(errors="replace")
        if evidence not in text:
            problems.append("%s no longer shows %s: update this check" % (file, evidence))
        for package in packages:
            if package not in fields[field]:
                where = [f for f, names in fields.items() if package in names]
                problems.append("%s (loaded by %s) belongs in %s, found in %s" %
                                (package, file, field, where or "none"))
    known = {file for file, *_ in LOADS} | OWN_LIBRARIES
    for folder in FOLDERS:
        for path in sorted((source / folder).rglob("*.cpp")):
            relative = path.relative_to(source).as_posix()
            if relative in known:
                continue
            if LOADING.search(path.read_text(errors="replace")):
                problems.append("%s loads code at run time that this check does not know: "
                                "declare its package and list it here" % relative)
    for p in problems:
        print(p)
    print("%d run-time loads known, %d problem(s)" % (len(LOADS), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
