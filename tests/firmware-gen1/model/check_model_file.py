#!/usr/bin/env python3
"""Checks the shape of first-generation model files: the 31 members in their order with their
section types, the "Global" keys, the switch texts (eight integers) and the curves (points by
curve type). Prints each problem and exits with 1 when there is one.

Usage: check_model_file.py FILE...   or   check_model_file.py --self-test
"""
import json
import re
import sys

MEMBERS = [
    ("Global", "section", "Global"), ("Type-Specific", "section", "Type-Specific"),
    ("Common", "section", "Common"), ("Commands", "container", "Commands"),
    ("Servos", "container", "Servos"), ("LogSwitch", "container", "LogSwitch"),
    ("Tel-Ctrl", "container", "TelemControl"), ("Event-Sounds", "container", "Event-Sounds"),
    ("Functions", "container", "Functions"), ("Mixes-Main", "container", "Mixes-Main"),
    ("Timers", "container", "Timers"), ("Telem-Detect", "container", "Telem-Detect"),
    ("Telem-Voice", "container", "Telem-Voice"), ("IQSData", "container", "IQSData"),
    ("Alarms", "container", "Alarms"), ("CtrlSound", "container", "CtrlSound"),
    ("Flight-Modes", "container", "Flight-Modes"), ("Function-Specs", "array", None),
    ("Mixes-Values", "array", None), ("Displayed-Telemetry", "array", None),
    ("SnapRolls", "array", None), ("Accel", "section", "Accel"), ("Audio", "section", "Audioplay"),
    ("VoiceRec", "section", "VoiceRec"), ("User-Menu", "container", "User-Menu"),
    ("Vario", "section", "Vario"), ("Voice", "section", "Voice"), ("Sequence", "array", None),
    ("Lua", "array", None), ("Lua-Ctrl", "container", "Lua-Ctrl"),
    ("Controls", "container", "Controls"),
]

GLOBAL_KEYS = ["Type", "Version", "TxVers", "Receiver-ID1", "Receiver-ID2", "STxID", "TTxID", "txID",
               "Name", "Desc", "Img", "Rx-900", "Rx-ID900", "Rx-900Sw", "IgnPPM", "Filename",
               "Model-Type"]
TRANSMITTER_ID = (57890 << 16) | 12345

# Keys whose value is one switch text, and keys whose value is an array of them.
SWITCH_KEYS = {
    "Rx-900Sw", "Throtle-Cut-Switch", "Throtle-Idle-Switch", "Autotrim-Switch", "Trainer-Switch",
    "Logging-Switch", "Marker-Switch", "Telemetry-Voice-Switch", "Mnu-lft", "Mnu-rgt", "FM-Annonc",
    "Control", "Trim-Control", "DR-Switch", "Switch", "Sw-Rst", "Sw", "Switch1", "Switch2",
    "Master-Sw", "ADiffSwitch", "BrakeSw", "BkAdjustSwitch", "ThrLimSw", "TimerSw", "RepeatSw",
    "TrigSw", "Next", "Prev", "PTT",
}
# "Gyro" and "Governor" of a flight mode and "Switch" of a "SnapRoll" hold them too.
SWITCH_ARRAY_KEYS = {"Save-Ctrl"}
CURVE_POINTS = [1, 1, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 9]
SWITCH_RE = re.compile(r"^-?\d+(,-?\d+){7}$")


class Checker:
    def __init__(self, name):
        self.name = name
        self.problems = []

    def fail(self, where, text):
        self.problems.append(f"{self.name}: {where}: {text}")

    def switch(self, where, value):
        if not isinstance(value, str) or not SWITCH_RE.match(value):
            self.fail(where, f"not a switch text of eight integers: {value!r}")
            return
        f = [int(x) for x in value.split(",")]
        if not -32768 <= f[0] <= 32767 or not -32768 <= f[5] <= 32767:
            self.fail(where, f"identifier or threshold beyond 16 bits: {value}")
        if any(v not in (0, 1) for v in f[1:5]):
            self.fail(where, f"flags other than 0 and 1: {value}")
        if not -128 <= f[6] <= 127:
            self.fail(where, f"source kind beyond 8 bits: {value}")
        if f[7] not in (0, -1):
            self.fail(where, f"hysteresis written other than 0 or -1: {value}")

    def record(self, where, d):
        """The layout of single records: laps, gain switches, "Bin-Data", "IQSData" slots."""
        typ = d.get("Type")
        if typ == "Timer" and isinstance(d.get("Round-Val"), list):
            laps = len(d["Round-Val"])
            if d.get("Round-Len") != (laps if laps else -1):
                self.fail(f"{where}.Round-Len", f"{d.get('Round-Len')!r} for {laps} laps (none: -1)")
        if typ == "Fl-Mode":
            for key in ("Gyro", "Governor"):
                for i, sw in enumerate(d.get(key) or []):
                    if isinstance(sw, str) and SWITCH_RE.match(sw) and sw.split(",")[2:4] != ["0", "0"]:
                        self.fail(f"{where}.{key}[{i}]", f"gain switch written proportional: {sw}")
        if typ == "Tel-Ctrl" and isinstance(d.get("Bin-Data"), list):
            b = d["Bin-Data"]
            if (len(b) != 4 or not 0 <= b[0] <= 2 or not -128 <= b[1] <= 127 or not 0 <= b[2] <= 250):
                self.fail(f"{where}.Bin-Data", f"not [condition 0-2, 8-bit, 0-250, threshold]: {b}")
        if typ == "IQSData":
            for i, e in enumerate(d.get("Data") or []):
                if not isinstance(e, list) or len(e) != 9:
                    self.fail(f"{where}.Data[{i}]", "a device value slot has nine elements")

    def value(self, where, v, parent_key=None):
        """Walks a value: every leaf an integer or a text, switch and curve patterns."""
        if isinstance(v, tuple) and v[0] == "object":
            members = v[1]
            keys = [k for k, _ in members]
            if len(set(keys)) != len(keys):
                self.fail(where, "a key appears twice")
            d = dict(members)
            for k, x in members:
                self.value(f"{where}.{k}", x, k)
                if k in SWITCH_KEYS and not isinstance(x, list):
                    self.switch(f"{where}.{k}", x)
                if (k in SWITCH_ARRAY_KEYS or (k == "Switch" and d.get("Type") == "SnapRoll") or
                        (k in ("Gyro", "Governor") and d.get("Type") == "Fl-Mode")):
                    if not isinstance(x, list):
                        self.fail(f"{where}.{k}", "not an array of switches")
                    else:
                        for i, s in enumerate(x):
                            self.switch(f"{where}.{k}[{i}]", s)
            self.record(where, d)
            if "Curve-Type" in d:
                t = d["Curve-Type"]
                n = CURVE_POINTS[t] if isinstance(t, int) and 0 <= t <= 12 else 0
                for key in ("Points-In", "Points-Out"):
                    pts = d.get(key)
                    if not isinstance(pts, list) or len(pts) != n:
                        self.fail(f"{where}.{key}", f"curve type {t} needs {n} points, has {pts!r}")
                    elif any(not isinstance(p, int) or not -128 <= p <= 127 for p in pts):
                        self.fail(f"{where}.{key}", "points beyond signed 8 bits")
            return
        if isinstance(v, list):
            for i, x in enumerate(v):
                self.value(f"{where}[{i}]", x)
            return
        if isinstance(v, bool) or v is None or isinstance(v, float):
            self.fail(where, f"{v!r}: the format has no booleans, nulls or fractions")
        elif not isinstance(v, (int, str)):
            self.fail(where, f"unexpected value {v!r}")

    def document(self, root):
        if not (isinstance(root, tuple) and root[0] == "object"):
            self.fail("document", "not an object")
            return
        members = root[1]
        names = [k for k, _ in members]
        if names != [m[0] for m in MEMBERS]:
            self.fail("document", f"members {names}")
            return
        for (key, val), (_, shape, typ) in zip(members, MEMBERS):
            if shape == "array":
                if not isinstance(val, list):
                    self.fail(key, "not a plain array")
            else:
                if not (isinstance(val, tuple) and val[0] == "object"):
                    self.fail(key, "not an object")
                    continue
                d = dict(val[1])
                if val[1][0] != ("Type", typ):
                    self.fail(key, f'does not start with "Type": "{typ}"')
                if shape == "container" and (list(d) != ["Type", "Data"] or not isinstance(d["Data"], list)):
                    self.fail(key, 'not {"Type", "Data": [...]}')
            self.value(key, val, key)
        doc = dict(members)
        g = dict(doc["Global"][1])
        if [k for k, _ in doc["Global"][1]] != GLOBAL_KEYS:
            self.fail("Global", f"keys {[k for k, _ in doc['Global'][1]]}")
        if g.get("Version") != 678 or g.get("TxVers") != "5.08":
            self.fail("Global", f'Version {g.get("Version")!r}, TxVers {g.get("TxVers")!r}')
        if g.get("txID") is not None and g["txID"] & 0xFFFFFFFF != TRANSMITTER_ID:
            self.fail("Global", f"txID {g['txID']} is not this transmitter's")
        common = dict(doc["Common"][1])
        if "ColorP" not in common or "ColorP2" in common or "MPUiOpacity" in common:
            self.fail("Common", 'the colour scheme is kept as "ColorP" alone')
        seq = doc["Sequence"]
        if len(seq) != 10:
            self.fail("Sequence", f"{len(seq)} sequencers, not 10")
        sounds = dict(doc["CtrlSound"][1])["Data"]
        if len(sounds) != 6 or any(not isinstance(e, list) or len(e) != 4 or e[2] != e[3] for e in sounds):
            self.fail("CtrlSound", "not six [switch, mode, file, file] entries")
        for e in sounds if isinstance(sounds, list) else []:
            if isinstance(e, list) and e:
                self.switch("CtrlSound entry", e[0])
        for i, e in enumerate(dict(doc["Common"][1]).get("Tr-Switches", [])):
            if isinstance(e, list) and e:
                self.switch(f"Common.Tr-Switches[{i}]", e[0])
        rc = common.get("RC-Switch")
        if isinstance(rc, list) and rc:
            self.switch("Common.RC-Switch", rc[0])
        if len(dict(doc["Lua-Ctrl"][1])["Data"]) != 10:
            self.fail("Lua-Ctrl", "not ten entries")


def load(text):
    return json.loads(text, object_pairs_hook=lambda p: ("object", p))


def check_text(name, text):
    c = Checker(name)
    try:
        root = load(text)
    except ValueError as e:
        return [f"{name}: not JSON: {e}"]
    c.document(root)
    return c.problems


def self_test():
    sound = '["0,0,0,1,1,4000,-1,0",0,"",""]'
    members = []
    for key, shape, typ in MEMBERS:
        if key == "Global":
            body = ('{"Type":"Global","Version":678,"TxVers":"5.08","Receiver-ID1":0,"Receiver-ID2":0,'
                    '"STxID":0,"TTxID":0,"txID":-501075911,"Name":"","Desc":"","Img":"","Rx-900":0,'
                    '"Rx-ID900":0,"Rx-900Sw":"0,0,0,1,1,4000,-1,0","IgnPPM":0,"Filename":"a.jsn","Model-Type":1}')
        elif key == "Common":
            body = '{"Type":"Common","ColorP":0,"Throtle-Cut-Switch":"0,0,0,0,1,4000,-1,0"}'
        elif key == "CtrlSound":
            body = '{"Type":"CtrlSound","Data":[%s]}' % ",".join([sound] * 6)
        elif key == "Lua-Ctrl":
            body = '{"Type":"Lua-Ctrl","Data":[%s]}' % ",".join(['[0,0,"",""]'] * 10)
        elif key == "Sequence":
            body = "[%s]" % ",".join(['{"Type":"Seq","ID":%d,"Switch":"0,0,0,0,1,4000,-1,0"}' % (i + 1) for i in range(10)])
        elif key == "Function-Specs":
            body = '[{"Type":"Function-Spec","Curve-Type":9,"Points-In":[1,2,3,4,5],"Points-Out":[1,2,3,4,5]}]'
        elif shape == "array":
            body = "[]"
        elif shape == "container":
            body = '{"Type":"%s","Data":[]}' % typ
        else:
            body = '{"Type":"%s"}' % typ
        members.append('"%s":%s' % (key, body))
    good = "{" + ",".join(members) + "}"
    assert check_text("good", good) == [], check_text("good", good)
    bad = {
        "order": good.replace('"Commands"', '"Command"', 1),
        "switch": good.replace('"Rx-900Sw":"0,0,0,1,1,4000,-1,0"', '"Rx-900Sw":"0,0,0,1,1,4000,-1"'),
        "curve": good.replace('"Points-In":[1,2,3,4,5]', '"Points-In":[1,2,3,4]'),
        "version": good.replace('"Version":678', '"Version":3867'),
        "colour": good.replace('"ColorP":0', '"ColorP2":0'),
        "bool": good.replace('"IgnPPM":0', '"IgnPPM":false'),
        "type": good.replace('"Type":"TelemControl"', '"Type":"Tel-Ctrl"'),
        "laps": good.replace('"Type":"Timers","Data":[]',
                             '"Type":"Timers","Data":[{"Type":"Timer","Round-Len":0,"Round-Val":[]}]'),
        "gain switch": good.replace('"Type":"Flight-Modes","Data":[]',
                                    '"Type":"Flight-Modes","Data":[{"Type":"Fl-Mode","Gyro":["0,0,1,0,1,4000,-1,0"]}]'),
        "bin data": good.replace('"Type":"TelemControl","Data":[]',
                                 '"Type":"TelemControl","Data":[{"Type":"Tel-Ctrl","Bin-Data":[0,0,300,0]}]'),
        "slot": good.replace('"Type":"IQSData","Data":[]', '"Type":"IQSData","Data":[[1,2,3,4,5,6,"a","b"]]'),
    }
    for what, text in bad.items():
        assert check_text(what, text), f"the {what} fault went unnoticed"
    print("self-test passed")


def main(argv):
    if argv[1:] == ["--self-test"]:
        self_test()
        return 0
    problems = []
    for path in argv[1:]:
        with open(path, "rb") as f:
            problems += check_text(path, f.read().decode("utf-8"))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
