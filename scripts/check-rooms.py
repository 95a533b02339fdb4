#!/usr/bin/env python3
"""Fails when a firmware room includes a header of a room above it.

usage: check-rooms.py <source dir>
       check-rooms.py --self-test

The rooms stand on floors: hal, runtime, model, ui, then the subsystems (system, menus,
tuning, telemetry, devices, audio, lua). runtime and model include nothing from ui or the
subsystems, and ui includes none of the subsystems. The same holds in firmware-gen1/, whose room for the system
screens is system-screens. A lower room that needs a service of a higher one declares a small
interface (runtime/statussink.h, runtime/settingshooks.h, ui/servicehooks.h) that the higher room
fills at start.

KEPT lists the includes that still point up, each with its reason; an entry that no longer
matches an include fails too, so the list only shrinks.
"""
import os
import re
import sys
import tempfile

SUBSYSTEMS = ("system", "system-screens", "menus", "tuning", "telemetry", "audio", "devices",
              "lua", "applications")
# room -> the rooms it may not include
FORBIDDEN = {
    "runtime": ("ui",) + SUBSYSTEMS,
    "model": ("ui",) + SUBSYSTEMS,
    "ui": SUBSYSTEMS,
}
TREES = ("firmware", "firmware-gen1")

# "<tree>/<room>/<file>: <included header>" -> why it stays. Empty: nothing points up.
KEPT = {}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def upward_includes(root):
    found = []
    for tree in TREES:
        for room, forbidden in FORBIDDEN.items():
            folder = os.path.join(root, tree, room)
            if not os.path.isdir(folder):
                continue
            for name in sorted(os.listdir(folder)):
                if not name.endswith((".h", ".cpp", ".c")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if m and m.group(1).split("/")[0] in forbidden and "/" in m.group(1):
                            found.append("%s/%s/%s: %s" % (tree, room, name, m.group(1)))
    return found


def check(root, kept):
    found = upward_includes(root)
    bad = [f for f in found if f not in kept]
    stale = [k for k in kept if k not in found]
    for f in bad:
        print("upward include: " + f)
    for k in stale:
        print("kept include no longer there (remove it from the list): " + k)
    return 1 if bad or stale else 0


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        write("firmware/runtime/a.cpp", '#include "runtime/b.h"\n#include "hal/hal.h"\n')
        write("firmware/ui/c.cpp", '#include "model/model.h"\n#include "ui/d.h"\n')
        if check(root, {}) != 0:
            print("self-test: downward includes were refused")
            return 1
        write("firmware-gen1/model/e.cpp", '#include "lua/lua.h"\n')
        if check(root, {}) != 1:
            print("self-test: an upward include passed")
            return 1
        if check(root, {"firmware-gen1/model/e.cpp: lua/lua.h": ""}) != 0:
            print("self-test: a kept include failed")
            return 1
        if check(root, {"firmware-gen1/model/e.cpp: lua/lua.h": "", "firmware/ui/c.cpp: lua/x.h": ""}) != 1:
            print("self-test: a stale kept entry passed")
            return 1
    print("self-test passed")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    return check(argv[1], KEPT)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
