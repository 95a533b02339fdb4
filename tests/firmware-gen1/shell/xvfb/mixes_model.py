#!/usr/bin/env python3
"""The free mixes of a model file, for the window tests: python3 mixes_model.py <model file>.

One line per connection, "mix <source> <destination> <global> <throttle asymmetric>", then one
per flight mode and mix, "value <mode> <mix> <Intensity>", in the file's order.
python3 mixes_model.py <model file> curves: one line per flight mode with the aileron's curve,
"curve <mode> <Curve-Type> <points stored>"."""
import json
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        model = json.load(f)
    if len(sys.argv) > 2 and sys.argv[2] == "curves":
        specs = sorted((s for s in model["Function-Specs"] if s["Function-Id"] == 1),
                       key=lambda s: s["Flight-Mode"])
        for s in specs:
            print("curve %d %d %d" % (s["Flight-Mode"], s["Curve-Type"], len(s["Points-In"])))
        return 0
    for m in model.get("Mixes-Main", {}).get("Data", []):
        print("mix %d %d %d %d" % tuple(m[:4]))
    seen = {}
    for v in model.get("Mixes-Values", []):
        mode = v["Flight-Mode"]
        i = seen.get(mode, 0)
        seen[mode] = i + 1
        print("value %d %d %d" % (mode, i, v["Intensity"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
