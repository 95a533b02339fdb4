#!/usr/bin/env python3
"""The fine-tuning window tests' model file.

python3 tuning_model.py seed <flight model> <target> [mode-window]: the flight model with the
aileron's rates at 100 % and no rate switch in every flight mode; with "mode-window" every
flight mode's main screen shows the active flight mode's window alone.
python3 tuning_model.py rates <model file>: one line per flight mode with the aileron's first
position, "<mode> <DR-Neg> <DR-Pos> <Expo-Neg> <Expo-Pos>", and "G-DR <flag>".
python3 tuning_model.py trims <model file>: one line per flight mode with its first digital
trim, "<mode> <Value> <Stored>".
python3 tuning_model.py airbrake <model file>: one line per flight mode, "<mode> <BkOffset>
<BkDelayN> <BkDelayP>", and "G-ABrake <flag>".
python3 tuning_model.py logic <model file>: "<index> <Enabled>" of the first three logical
switches."""
import json
import sys


def aileron_specs(model):
    ids = [f["ID"] for f in model["Functions"]["Data"] if f["ID"] == 1]
    if not ids:
        raise SystemExit("no aileron")
    return sorted((s for s in model["Function-Specs"] if s["Function-Id"] == 1),
                  key=lambda s: s["Flight-Mode"])


def main():
    with open(sys.argv[2], encoding="utf-8") as f:
        model = json.load(f)
    if sys.argv[1] == "seed":
        for s in aileron_specs(model):
            s["DR-Pos"] = [100, 100, 100]
            s["DR-Neg"] = [100, 100, 100]
            s["Expo-Pos"] = [0, 0, 0]
            s["Expo-Neg"] = [0, 0, 0]
            s["SmthDR"] = 0
            s["DR-Switch"] = "0,0,0,1,1,4000,-1,0"
        if len(sys.argv) > 4 and sys.argv[4] == "mode-window":
            model["Displayed-Telemetry"] = [
                {"Type": "Telemetry", "Flight-Mode": m, "Item-Type": 3, "ID": 1, "Param": 0, "DblSize": 0}
                for m in range(len(model["Flight-Modes"]["Data"]))]
        with open(sys.argv[3], "w", encoding="utf-8") as f:
            json.dump(model, f, indent=1)
        return 0
    if sys.argv[1] == "airbrake":
        for i, mode in enumerate(model["Flight-Modes"]["Data"]):
            print("%d %d %d %d" % (i, mode["BkOffset"], mode["BkDelayN"], mode["BkDelayP"]))
        print("G-ABrake %d" % model["Type-Specific"].get("G-ABrake", 0))
        return 0
    if sys.argv[1] == "logic":
        for ls in model["LogSwitch"]["Data"][:3]:
            print("%d %d" % (ls["Index"], ls["Enabled"]))
        return 0
    if sys.argv[1] == "trims":
        for i, mode in enumerate(model["Flight-Modes"]["Data"]):
            print("%d %d %d" % (i, mode["DigiTrim"][0]["Value"], mode["DigiTrim"][0]["Stored"]))
        return 0
    for s in aileron_specs(model):
        print("%d %d %d %d %d" % (s["Flight-Mode"], s["DR-Neg"][0], s["DR-Pos"][0],
                                  s["Expo-Neg"][0], s["Expo-Pos"][0]))
    aileron = [f for f in model["Functions"]["Data"] if f["ID"] == 1][0]
    print("G-DR %d" % aileron.get("G-DR", 0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
