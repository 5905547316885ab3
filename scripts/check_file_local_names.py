#!/usr/bin/env python3
"""Lists file-local names that two sources of one folder both define.

The build compiles the sources of a folder in batches (CMake unity builds, see
docs/ARCHITECTURE.md, "Build time"), so a name in an anonymous namespace, or declared `static`
at namespace scope, must be unique within its folder: two equal definitions stop the batch from
compiling, and two functions of one name but different parameters silently become overloads of
each other, where a call may pick the other file's function. Two aliases of one type
(`using CS = qviClosedShapeType;`) may repeat.

Usage: check_file_local_names.py [folder ...]   (default: the source folders of the project)
Exit status 1 when a name is defined in two sources of one folder. Needs Universal Ctags.
"""
import collections
import json
import os
import re
import shutil
import subprocess
import sys

ROOTS = ["platform", "boardlib", "cadreader", "asciitemplates", "translator", "app", "bench", "tests"]
# GoogleTest's macros look like functions to ctags; the names they make are unique per executable.
IGNORED = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "INSTANTIATE_TEST_SUITE_P",
           "TYPED_TEST_SUITE", "REGISTER_TYPED_TEST_SUITE_P", "BENCHMARK", "BENCHMARK_CAPTURE",
           "Q_OBJECT", "main"}


def file_local(tag, unscoped_enums):
    scope = tag.get("scope", "")
    last = scope.rsplit("::", 1)[-1]
    if last.startswith("__anon"):
        return tag.get("scopeKind") == "namespace"
    # The values of a plain enum belong to the enum's namespace.
    if tag.get("kind") == "enumerator" and (tag["path"], scope) in unscoped_enums:
        return scope.rsplit("::", 2)[-2].startswith("__anon")
    props = tag.get("properties", "").split(",")
    return "static" in props and tag.get("scopeKind", "namespace") == "namespace"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ctags = shutil.which("ctags")
    if not ctags:
        print("check_file_local_names: Universal Ctags (ctags) not found")
        return 2
    folders = argv[1:] or [os.path.join(root, r) for r in ROOTS]
    sources = []
    for folder in folders:
        for dirpath, dirnames, files in os.walk(folder):
            if not argv[1:]:
                dirnames[:] = [d for d in dirnames if d != "data"]  # test input, not compiled
            sources += [os.path.join(dirpath, f) for f in files if f.endswith(".cpp")]
    if not sources:
        return 0
    out = subprocess.run(
        [ctags, "--output-format=json", "--fields=+KZSp", "--fields-C++=+{properties}",
         "--kinds-C++=-p", "--language-force=C++", "-L", "-", "-o", "-"],
        input="\n".join(sorted(sources)), capture_output=True, text=True, check=True).stdout
    tags = [json.loads(line) for line in out.splitlines()]
    tags = [t for t in tags if t.get("_type") == "tag"]
    unscoped_enums = set()
    for tag in tags:
        if tag.get("kind") == "enum" and not re.search(r"\benum\s+(class|struct)\b", tag.get("pattern", "")):
            scope = tag.get("scope")
            unscoped_enums.add((tag["path"], f"{scope}::{tag['name']}" if scope else tag["name"]))
    defined = collections.defaultdict(lambda: collections.defaultdict(set))
    aliases = collections.defaultdict(lambda: collections.defaultdict(set))

    def add(path, name, same):
        path = os.path.relpath(path, root)
        folder = os.path.dirname(path)
        defined[folder][name].add(os.path.basename(path))
        aliases[folder][name].add(same or path)

    for tag in tags:
        if tag["name"] in IGNORED or tag["name"].startswith("__anon"):
            continue
        if tag.get("kind") in ("namespace", "macro", "parameter", "local"):
            continue
        if file_local(tag, unscoped_enums):
            add(tag["path"], tag["name"], tag.get("typeref") if tag.get("kind") == "typedef" else None)
    # Using-declarations at the top level of a source (`using text::Trimmed;`) name a function
    # of the file's namespace just as a definition does; two of one entity may repeat.
    for path in sources:
        with open(path, encoding="latin-1") as source:
            for line in source:
                m = re.match(r"using\s+((?:[\w]+::)+(\w+))\s*;", line)
                if m and not line.startswith("using namespace"):
                    add(path, m.group(2), m.group(1))
    clashes = 0
    for folder in sorted(defined):
        for name, files in sorted(defined[folder].items()):
            if len(files) > 1 and len(aliases[folder][name]) > 1:
                clashes += 1
                print(f"{folder}: {name} in {', '.join(sorted(files))}")
    if clashes:
        print(f"{clashes} file-local names defined in two sources of one folder: give them names "
              "that say what they are, or share one helper")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
