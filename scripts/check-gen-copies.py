#!/usr/bin/env python3
"""Fails when a first-generation source repeats a second-generation one.

usage: check-gen-copies.py <gen1 dir> <firmware dir>
       check-gen-copies.py --self-test

A source of the first generation may not be a copy of a file of firmware/ (whole), nor share
a run of RUN consecutive lines with one. Lines are compared without their indentation; blank
lines, lone braces, includes and other lines too short to tell anything are left out first.
Shared code is compiled once per generation instead; constants that differ come from
gen_traits.h.
"""
import os
import sys
import tempfile

RUN = 10
MIN_LINE = 8
SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".py", ".cmake", ".txt")


def meaningful_lines(path):
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            text = " ".join(line.split())
            if len(text) < MIN_LINE or text.startswith(("#include", "#pragma")):
                continue
            out.append((number, text))
    return out


def sources(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(SUFFIXES):
                yield os.path.join(folder, name)


def check(gen1_root, fw_root):
    runs = {}
    wholes = {}
    for path in sources(fw_root):
        lines = meaningful_lines(path)
        texts = tuple(t for _, t in lines)
        if texts:
            wholes.setdefault(texts, path)
        for i in range(len(lines) - RUN + 1):
            runs.setdefault(texts[i:i + RUN], (path, lines[i][0]))
    problems = []
    for path in sources(gen1_root):
        lines = meaningful_lines(path)
        texts = tuple(t for _, t in lines)
        if texts and texts in wholes:
            problems.append(f"{path}: a copy of {wholes[texts]}")
            continue
        for i in range(len(lines) - RUN + 1):
            hit = runs.get(texts[i:i + RUN])
            if hit:
                problems.append(f"{path}:{lines[i][0]}: {RUN} lines repeat {hit[0]}:{hit[1]}")
                break
    return problems


def self_test():
    body = [f"int value{i} = compute({i}, {i * 7});" for i in range(40)]
    with tempfile.TemporaryDirectory() as tmp:
        fw, g1 = os.path.join(tmp, "fw"), os.path.join(tmp, "g1")
        os.makedirs(os.path.join(fw, "runtime"))
        os.makedirs(os.path.join(g1, "runtime"))
        with open(os.path.join(fw, "runtime", "a.cpp"), "w") as f:
            f.write("\n".join(body) + "\n")
        cases = {
            "whole.cpp": ("\n\n".join(body), True),
            "run.cpp": ("\n".join(["int mine = 1234567;"] + body[5:5 + RUN] + ["}"]), True),
            "short.cpp": ("\n".join(body[5:5 + RUN - 1]), False),
            "own.cpp": ("\n".join(f"int other{i} = compute({i});" for i in range(40)), False),
        }
        ok = True
        for name, (text, expected) in cases.items():
            path = os.path.join(g1, "runtime", name)
            with open(path, "w") as f:
                f.write(text + "\n")
            found = bool(check(g1, fw))
            os.remove(path)
            if found != expected:
                print(f"self-test: {name} gave {found}, expected {expected}")
                ok = False
        return 0 if ok else 1


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 3:
        print(__doc__)
        return 2
    problems = check(argv[1], argv[2])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
