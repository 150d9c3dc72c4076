#!/usr/bin/env python3
"""Checks the layering of the source tree.

Three kinds of finding, each printed as "<kind> <where> <what>":

  include  an engine unit includes a widget or dialog header. Engine units are
           the algorithm units ("u" + capital letter) anywhere, and every unit
           of modulebase/ and modules/*/ except their window units ("f" or
           "F" + capital letter). A widget or dialog header is a header of
           Qt Widgets, or a header of the tree that includes one or declares
           a class derived from a widget.
  call     a file in modules/ calls a method by its name: QMetaObject::
           invokeMethod, or a helper of the file that takes the method name
           as a "const char*" and dispatches it, called with a literal name.
  link     a library of the tree links another library of the tree that none
           of its files includes a header from.

The allow-list holds the findings that stay, one a line:
  <kind> <where> <what>: <reason>
where <what> may be "*" for every finding of that kind in <where>. Lines
starting with "#" are comments. An entry without a reason, or one that no
longer matches anything, is a finding of its own, so the list stays honest.

Exit status 0 when nothing is left, 1 with findings, 2 on bad arguments.
"""

import argparse
import os
import re
import sys

SKIPPED_TOP = {"build", "tests", "bench", ".git", ".ci"}
SOURCE_SUFFIXES = (".cpp", ".h")

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^">]+)[">]', re.M)
CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;()]+)\{")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def without_comments(text):
    # Comments go, string literals stay (a "//" inside a string is kept).
    out, pos = [], 0
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
    for m in pattern.finditer(text):
        out.append(text[pos:m.start()])
        token = m.group(0)
        if token.startswith('"'):
            out.append(token)
        else:
            out.append("\n" * token.count("\n"))
        pos = m.end()
    out.append(text[pos:])
    return "".join(out)


def call_arguments(text, start):
    """The arguments of the call whose "(" ends before start, as stripped texts."""
    arguments, depth, current, i = [], 0, [], start
    while i < len(text):
        c = text[i]
        if c == '"':
            m = STRING.match(text, i)
            if m:
                current.append(m.group(0))
                i = m.end()
                continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c == "," and depth == 0:
            arguments.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    arguments.append("".join(current).strip())
    return arguments


def line_of(text, index):
    return text.count("\n", 0, index) + 1


def source_files(root):
    files = []
    for top in sorted(os.listdir(root)):
        if top in SKIPPED_TOP or not os.path.isdir(os.path.join(root, top)):
            continue
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    files.append(os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/"))
    return files


def qt_widget_headers(include_dirs):
    for d in include_dirs:
        for candidate in (os.path.join(d, "QtWidgets"), d):
            if os.path.basename(candidate.rstrip("/")) == "QtWidgets" and os.path.isdir(candidate):
                return set(os.listdir(candidate))
    return None


def is_window_unit(name):
    return re.match(r"[fF][A-Z]", name) is not None and not name.startswith("FQ")


def is_engine_unit(path):
    parts = path.split("/")
    name = parts[-1]
    if parts[0] == "modulebase" or (parts[0] == "modules" and len(parts) == 3):
        return not is_window_unit(name)
    return re.match(r"u[A-Z]", name) is not None


def check_includes(root, files, texts, qt_headers):
    def is_qt_widget(header):
        return header.startswith("QtWidgets/") or ("/" not in header and header in qt_headers)

    # Classes of the tree and their bases, to find the widgets among them.
    bases, declared_in = {}, {}
    for path in files:
        if path.endswith(".h"):
            for m in CLASS.finditer(texts[path]):
                names = set()
                for base in m.group(2).split(","):
                    words = base.strip().split()
                    if words:
                        names.add(re.sub(r"<.*", "", words[-1]).split("::")[-1])
                bases.setdefault(m.group(1), set()).update(names)
                declared_in.setdefault(m.group(1), set()).add(path)
    widgets = {h for h in qt_headers if re.match(r"Q[A-Z]\w*$", h)}
    grown = True
    while grown:
        grown = False
        for name, of in bases.items():
            if name not in widgets and of & widgets:
                widgets.add(name)
                grown = True
    widget_headers = set()
    for name in widgets:
        widget_headers |= declared_in.get(name, set())
    for path in files:
        if path.endswith(".h") and any(is_qt_widget(m.group(1)) for m in INCLUDE.finditer(texts[path])):
            widget_headers.add(path)

    findings = []
    for path in files:
        if not is_engine_unit(path):
            continue
        text = texts[path]
        for m in INCLUDE.finditer(text):
            header = m.group(1)
            if header != path and (is_qt_widget(header) or header in widget_headers):
                findings.append(("include", path, header, line_of(text, m.start())))
    return findings


def check_calls(files, texts):
    findings = []
    for path in files:
        if not path.startswith("modules/"):
            continue
        text = without_comments(texts[path])
        # Helpers that take a method name and dispatch it by name.
        bodies = []
        for m in re.finditer(r"\b(\w+)\s*\(([^()]*\bconst\s+char\s*\*[^()]*)\)\s*(?:const\s*)?\{", text):
            depth, i = 1, m.end()
            while depth and i < len(text):
                depth += {"{": 1, "}": -1}.get(text[i], 0)
                i += 1
            bodies.append((m.group(1), text[m.end():i], (m.start(), i)))
        dispatch = r"\binvokeMethod\b|\bindexOfMethod\b|\bQMetaMethod\b"
        helpers, grown = set(), True
        while grown:
            grown = False
            for name, body, _ in bodies:
                if name not in helpers and re.search(dispatch, body):
                    helpers.add(name)
                    grown = True
            if helpers:
                dispatch = r"\binvokeMethod\b|\bindexOfMethod\b|\bQMetaMethod\b|\b(?:" + "|".join(sorted(helpers)) + r")\s*\("
        for m in re.finditer(r"\binvokeMethod\s*\(", text):
            arguments = call_arguments(text, m.end())
            target = arguments[1] if len(arguments) > 1 else ""
            name = target[1:-1] if STRING.fullmatch(target) else re.sub(r"\W+", "", target.split(".")[0])
            findings.append(("call", path, name, line_of(text, m.start())))
        for helper in sorted(helpers):
            for m in re.finditer(r"(?<![\w:.>~])" + helper + r"\s*\(", text):
                if any(a <= m.start() < b for name, _, (a, b) in bodies if name in helpers):
                    continue  # the helpers' own dispatch
                for argument in call_arguments(text, m.end()):
                    if re.fullmatch(r'"\w+"', argument):
                        findings.append(("call", path, argument[1:-1], line_of(text, m.start())))
    return findings


def cmake_libraries(root):
    """Libraries of the tree: name -> (folders, excluded folders, links, where)."""
    libraries = {}
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root).replace(os.sep, "/")
        top = rel.split("/")[0]
        if top in SKIPPED_TOP:
            dirnames[:] = []
            continue
        if "CMakeLists.txt" not in filenames:
            continue
        cmake = os.path.join(dirpath, "CMakeLists.txt")
        text = re.sub(r"#[^\n]*", "", read(cmake))
        where = os.path.relpath(cmake, root).replace(os.sep, "/")
        for m in re.finditer(r"\bfluvon_library\s*\(([^)]*)\)", text):
            words = m.group(1).split()
            lib = {"FOLDERS": [], "EXCLUDE": [], "LINKS": []}
            section = None
            for word in words[1:]:
                if word in lib:
                    section = word
                elif section:
                    lib[section].append(word)
            libraries[words[0]] = (lib["FOLDERS"], lib["EXCLUDE"], lib["LINKS"], where)
        for m in re.finditer(r"\badd_library\s*\(\s*(\w+)\s+SHARED\s+\$\{(\w+)\}", text):
            libraries[m.group(1)] = ([rel], [], [], where)
        for m in re.finditer(r"\btarget_link_libraries\s*\(\s*(\w+)([^)]*)\)", text):
            if m.group(1) in libraries:
                # Libraries linked only to be loaded (their modules register
                # themselves when the loader maps them) are not included from.
                args = re.sub(r"\$<LINK_LIBRARY:loaded,[^>]*>", " ", m.group(2)).replace('"', " ")
                links = [w for w in args.split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
                libraries[m.group(1)][2].extend(links)
    return libraries


def check_links(root, files, texts):
    libraries = cmake_libraries(root)

    def owner(path):
        best, length = None, -1
        for name, (folders, excluded, _, _) in libraries.items():
            if any(path.startswith(e + "/") for e in excluded):
                continue
            for folder in folders:
                if path.startswith(folder + "/") and len(folder) > length:
                    best, length = name, len(folder)
        return best

    owners = {path: owner(path) for path in files}
    used = {}
    for path in files:
        lib = owners[path]
        if lib is None:
            continue
        for m in INCLUDE.finditer(texts[path]):
            target = owners.get(m.group(1))
            if target and target != lib:
                used.setdefault(lib, set()).add(target)
    findings = []
    for name, (_, _, links, where) in sorted(libraries.items()):
        for link in links:
            if link in libraries and link not in used.get(name, set()):
                findings.append(("link", name, link, where))
    return findings


def read_allow_list(path):
    entries, problems = [], []
    if not path:
        return entries, problems
    for number, line in enumerate(read(path).splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        head, _, reason = stripped.partition(":")
        words = head.split()
        if len(words) != 3 or words[0] not in ("include", "call", "link") or not reason.strip():
            problems.append(f"{path}:{number}: allow-list entry needs '<kind> <where> <what>: <reason>'")
            continue
        entries.append((tuple(words), number))
    return entries, problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", help="the source tree")
    parser.add_argument("--allow", help="the allow-list file")
    parser.add_argument("--qt-include", default="",
                        help="Qt include folders, separated by ':' (one of them holds QtWidgets)")
    args = parser.parse_args(argv)

    root = os.path.abspath(args.root)
    qt_headers = qt_widget_headers([d for d in args.qt_include.split(":") if d])
    if qt_headers is None:
        print("layout_check: no QtWidgets folder among --qt-include", file=sys.stderr)
        return 2
    files = source_files(root)
    texts = {path: read(os.path.join(root, path)) for path in files}

    findings = (check_includes(root, files, texts, qt_headers) + check_calls(files, texts)
                + check_links(root, files, texts))
    entries, problems = read_allow_list(args.allow)
    matched = set()
    left = []
    for kind, where, what, line in findings:
        hit = None
        for (e_kind, e_where, e_what), number in entries:
            if e_kind == kind and e_where == where and e_what in (what, "*"):
                hit = number
                break
        if hit is None:
            left.append((kind, where, what, line))
        else:
            matched.add(hit)
    for (entry, number) in entries:
        if number not in matched:
            problems.append(f"{args.allow}:{number}: allow-list entry matches nothing: {' '.join(entry)}")

    messages = {
        "include": "engine unit includes a widget or dialog header",
        "call": "calls a method by its name",
        "link": "links a library it includes nothing from",
    }
    for kind, where, what, line in left:
        at = f"{where}:{line}" if isinstance(line, int) else f"{where} ({line})"
        print(f"{kind} {where} {what}: {at}: {messages[kind]}")
    for problem in problems:
        print(problem)
    return 1 if left or problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
