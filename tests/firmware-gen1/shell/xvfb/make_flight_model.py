#!/usr/bin/env python3
"""Writes a model for the flying test: python3 make_flight_model.py <source model> <target>.

The source's set-up with no control required in a start position, and one big window on
every flight mode's page: the timer "Flight", started by switch Sd (control 12, the fourth switch), counting up
from zero with no reset switch. It logs while the timers run (the timer key), not by a switch. Its RC switch
is off: the emulator's radio has no RC-switch receiver, whose silence the status line would report."""
import json
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    model = json.load(f)
for control in model["Controls"]["Data"]:
    control["Req-Pos"] = 0
model["Timers"]["Data"] = [{
    "Type": "Timer", "Label": "Flight", "ID": 1, "Init-Time": 0, "Dest-Time": 0, "Tim-Type": 0,
    "Report-Type": 0, "Vib": 0, "Switch": "12,0,0,0,1,4000,-1,0", "Sw-Rst": "0,0,0,0,1,4000,-1,0",
    "Reset-Type": 0, "All-Modes": 0, "Time": 0, "Round-Len": 0, "Round-Val": []}]
modes = len(model["Flight-Modes"]["Data"])
model["Displayed-Telemetry"] = [
    {"Type": "Telemetry", "Flight-Mode": m, "Item-Type": 1, "ID": 1, "Param": 0, "DblSize": 1}
    for m in range(modes)]
model["Common"]["Log-Mode"] = 0
if "RC-Switch" in model["Common"]:
    model["Common"]["RC-Switch"][1] = 0
model["Global"]["Filename"] = "flight.jsn"
with open(sys.argv[2], "w", encoding="utf-8") as f:
    json.dump(model, f, indent=1)
