#!/usr/bin/env python3
"""The timers window test's model file.

python3 timers_model.py <model file>: one line per timer, "<ID> <Label>", in the file's order."""
import json
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        model = json.load(f)
    for t in model["Timers"]["Data"]:
        print("%d %s" % (t["ID"], t["Label"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
