#!/usr/bin/env python3
"""Writes the characters the game can put on screen, for cutting its font down to them.

Every printable ASCII character (numbers, scores, names), and every character of the string
literals in the game's C++ sources and of the strings in the JSON resources given (the
wording file among them).
"""
import json
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A C++ literal may name a character by its code ("\u2b05"), as the signs on buttons do.
ESCAPE = re.compile(r'\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})')


def unescaped(literal):
    return ESCAPE.sub(lambda m: chr(int(m.group(1) or m.group(2), 16)), literal)


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield k
            yield from strings(v)
    elif isinstance(node, list):
        for v in node:
            yield from strings(v)


def main():
    out, files = sys.argv[1], sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for name in files:
        with open(name, encoding="utf-8") as f:
            text = f.read()
        found = strings(json.loads(text)) if name.endswith(".json") else map(unescaped, LITERAL.findall(text))
        for s in found:
            chars.update(c for c in s if c.isprintable())
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
