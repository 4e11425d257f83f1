#!/usr/bin/env python3
"""Checks the game's folders against the graph the build declares.

    check-layering.py GRAPH SOURCE_DIR    GRAPH: lines "folder: dep dep ..." (folder-graph.txt)
    check-layering.py --self-test

Every `#include "X/..."` in a game folder must name the folder itself, a folder it builds on
(directly or through another), or the engine; the engine includes no game folder; the graph
has no cycle. Each include outside it is printed as file:line; any makes the exit code 1.
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def read_graph(path):
    graph = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if ":" not in line:
                continue
            name, deps = line.split(":", 1)
            graph[name.strip()] = deps.split()
    return graph


def reachable(graph, start):
    seen, todo = set(), list(graph.get(start, []))
    while todo:
        n = todo.pop()
        if n not in seen:
            seen.add(n)
            todo.extend(graph.get(n, []))
    return seen


def check(graph, root):
    faults = []
    for name in graph:
        if name in reachable(graph, name):
            faults.append(f"the declared graph has a cycle through {name}")
    folders = set(graph)
    allowed = {name: reachable(graph, name) | {name, "engine"} for name in graph}
    allowed["engine"] = {"engine"}
    for name in sorted(allowed):
        base = os.path.join(root, name)
        for dirpath, _, files in os.walk(base):
            for fn in sorted(files):
                if not fn.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, fn)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if (target in folders or target == "engine") and target not in allowed[name]:
                            rel = os.path.relpath(path, root)
                            faults.append(f"{rel}:{number}: includes {target}/, which {name}/ does not build on")
    return faults


def self_test():
    # A lower folder that includes a higher one, and an engine file that includes the game.
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {"low/A.h": '#include "low/B.h"\n#include "engine/core/X.h"\n',
                          "low/B.cpp": '#include "high/C.h"\n',
                          "high/C.h": '#include "low/A.h"\n',
                          "engine/core/X.h": '#include "high/C.h"\n'}.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        faults = check({"low": [], "high": ["low"]}, root)
        want = ["engine/core/X.h:1: includes high/, which engine/ does not build on",
                "low/B.cpp:1: includes high/, which low/ does not build on"]
        cyclic = check({"low": ["high"], "high": ["low"]}, root)
    ok = sorted(faults) == want and any("cycle" in c for c in cyclic)
    if not ok:
        print("the check missed what it must refuse:", faults, cyclic)
    return 0 if ok else 1


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    faults = check(read_graph(sys.argv[1]), sys.argv[2])
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
