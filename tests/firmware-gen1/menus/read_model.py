#!/usr/bin/env python3
"""Reads a first-generation model file on its own: prints the model's type and name, the
Type-Specific keys named on the command line (a "Section.Key" from that section, "User-Menu"
the user menu's codes), one line per function ("function ID Label
Control") and one per output channel ("servo INDEX Servo-Code Middle Max-Positive-Limit"). A key written twice in one object, or a file that is not JSON, exits with 1.

Usage: read_model.py FILE [KEY...]
"""
import json
import sys


def no_duplicates(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("a key written twice: %s" % keys)
    return dict(pairs)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        model = json.load(f, object_pairs_hook=no_duplicates)
    glob = model["Global"]
    specific = model["Type-Specific"]
    print("type=%d" % glob["Model-Type"])
    print("name=%s" % glob["Name"])
    for key in sys.argv[2:]:
        if "." in key:
            section, name = key.split(".", 1)
            print("%s=%s" % (key, model.get(section, {}).get(name, "-")))
        elif key == "User-Menu":
            codes = model.get("User-Menu", {}).get("Data", [])
            print("User-Menu=%s" % ",".join(str(c) for c in codes))
        else:
            print("%s=%s" % (key, specific.get(key, "-")))
    for function in model["Functions"]["Data"]:
        print("function %d %s %s" % (function["ID"], function["Label"], function["Control"]))
    for servo in model.get("Servos", {}).get("Data", []):
        print("servo %d %d %d %d" % (servo["Index"], servo["Servo-Code"], servo["Middle"],
                                     servo["Max-Positive-Limit"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
