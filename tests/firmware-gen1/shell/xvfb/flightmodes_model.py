#!/usr/bin/env python3
"""The flight-mode window tests' model file.

python3 flightmodes_model.py modes <model file>: one line per flight mode in file order,
"<ID> <Delay> <Switch> [<Label>]"."""
import json
import sys


def main():
    with open(sys.argv[2], encoding="utf-8") as f:
        model = json.load(f)
    if sys.argv[1] != "modes":
        raise SystemExit("unknown command")
    for mode in model["Flight-Modes"]["Data"]:
        print("%d %d %s [%s]" % (mode["ID"], mode.get("Delay", 0), mode.get("Switch", ""),
                                 mode.get("Label", "")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
