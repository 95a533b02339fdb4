#!/usr/bin/env python3
"""Checks a settings file as marlet-sim writes it: python3 checkconfig.py <file> <color>.

Every key once, "version" "5.08", "hw" 678 and the colour profile given."""
import json
import sys


def pairs(items):
    seen = set()
    for key, _ in items:
        if key in seen:
            sys.exit("key twice: " + key)
        seen.add(key)
    return dict(items)


with open(sys.argv[1], encoding="utf-8") as f:
    settings = json.load(f, object_pairs_hook=pairs)
if settings.get("version") != "5.08":
    sys.exit("version %r" % settings.get("version"))
if settings.get("hw") != 678:
    sys.exit("hw %r" % settings.get("hw"))
if settings.get("color") != int(sys.argv[2]):
    sys.exit("color %r" % settings.get("color"))
print("ok")
