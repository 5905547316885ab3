#!/usr/bin/env python3
"""Checks that the folders of a tree include each other only downwards.

Usage: check_layers.py <table> [<source root>]

The table names the folders of one tree, lowest first, and the links allowed against that order:

    root app                      # the folders below are folders of <source root>/app
    layer base                    # lowest
    layer model
    layer views shell             # one line may hold several folders; they may include each other
    allow probes fixture          # a named exception: probes may include fixture
    file app/a/x.cpp app/b/y.h    # a named exception for one include of one file

A folder may include its own headers and those of the folders on earlier lines (and of its own
line). A source under a folder's sub-folder (app/base/qt/...) belongs to that folder. Includes of
other trees are not judged. Every include against the table is printed with its file and line;
the exit status is 1 when there is one, 2 when the table is unusable.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_table(path):
    root, rank, allowed, files = None, {}, set(), set()
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        kind, rest = words[0], words[1:]
        if kind == "root" and len(rest) == 1:
            root = rest[0].strip("/")
        elif kind == "layer" and rest:
            level = len(set(rank.values()))
            for folder in rest:
                if folder in rank:
                    raise ValueError(f"{path}:{number}: {folder} is listed twice")
                rank[folder] = level
        elif kind == "allow" and len(rest) == 2:
            allowed.add((rest[0], rest[1]))
        elif kind == "file" and len(rest) == 2:
            files.add((rest[0], rest[1]))
        else:
            raise ValueError(f"{path}:{number}: cannot read '{line.strip()}'")
    if root is None or not rank:
        raise ValueError(f"{path}: a table needs a root and at least one layer")
    return root, rank, allowed, files


def folder_of(relative, root, rank):
    """The table's folder of a path such as 'app/base/qt/x.h', or None outside the tree."""
    parts = relative.split("/")
    if len(parts) < 3 or parts[0] != root:
        return None
    return parts[1] if parts[1] in rank else ""


def check(table, source_root):
    root, rank, allowed, files = read_table(table)
    tree = os.path.join(source_root, root)
    if not os.path.isdir(tree):
        raise ValueError(f"{tree}: no such folder")
    problems = []
    for folder, dirs, names in os.walk(tree):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source_root).replace(os.sep, "/")
            own = folder_of(relative, root, rank)
            if own is None:
                continue
            if own == "":
                problems.append(f"{relative}: folder {relative.split('/')[1]} is not in {table}")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = folder_of(match.group(1), root, rank)
                    if target is None or target == own:
                        continue
                    if target == "":
                        problems.append(f"{relative}:{number}: includes {match.group(1)}, a folder not in the table")
                    elif rank[target] > rank[own] and (own, target) not in allowed and \
                            (relative, match.group(1)) not in files:
                        problems.append(f"{relative}:{number}: {own} includes {match.group(1)} of {target}, "
                                        f"which lies above it")
    return problems


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    source_root = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        problems = check(argv[1], source_root)
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against {argv[1]}")
        return 1
    print(f"no include against {argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
