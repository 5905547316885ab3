#!/usr/bin/env python3
"""Rewrites #include "old" to #include "new" in every .h/.cpp/.cc of the tree for each line
"old/path.h new/path.h" of the mapping files given (only header lines are used)."""
import os
import sys

root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
mapping = {}
for name in sys.argv[1:]:
    for line in open(name):
        parts = line.split()
        if len(parts) == 2 and parts[0].endswith(".h"):
            mapping[parts[0]] = parts[1]
changed = 0
for folder, dirs, files in os.walk(root):
    # Build folders sit at the top of the tree; folders further down (tests/app/build_rules) are sources.
    dirs[:] = [d for d in dirs if d != ".git" and not (folder == root and d.startswith("build"))]
    for f in files:
        if not f.endswith((".h", ".cpp", ".cc")):
            continue
        path = os.path.join(folder, f)
        text = open(path, encoding="utf-8", errors="surrogateescape").read()
        new = text
        for old, to in mapping.items():
            new = new.replace('#include "' + old + '"', '#include "' + to + '"')
        if new != text:
            open(path, "w", encoding="utf-8", errors="surrogateescape").write(new)
            changed += 1
print(f"{changed} files rewritten")
