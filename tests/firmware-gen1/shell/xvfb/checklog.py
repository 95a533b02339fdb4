#!/usr/bin/env python3
"""Checks the telemetry log that marlet-sim wrote: python3 checklog.py <card> <model name>.

The card's "Log" folder holds exactly one day folder, named by the date (eight digits) of the
host's local clock at the time the log was written, with one log "HH-MM-SS.log" whose time is
the host's local time of its opening (at most a minute before the file was last written). The
file starts with "# <model name>" and the transmitter's row, and every row is a
semicolon-separated row of the log format: a nine-digit time, the ten-digit transmitter or
device identity, then fields."""
import datetime
import os
import re
import sys


def fail(message):
    print("checklog:", message)
    sys.exit(1)


card, name = sys.argv[1], sys.argv[2]
log_root = os.path.join(card, "Log")
days = sorted(os.listdir(log_root)) if os.path.isdir(log_root) else []
if len(days) != 1 or not re.fullmatch(r"\d{8}", days[0]):
    fail("day folders %r" % days)
logs = sorted(os.listdir(os.path.join(log_root, days[0])))
if len(logs) != 1 or not re.fullmatch(r"\d\d-\d\d-\d\d\.log", logs[0]):
    fail("logs %r" % logs)
path = os.path.join(log_root, days[0], logs[0])
written = datetime.datetime.fromtimestamp(os.path.getmtime(path))
opened = datetime.datetime.strptime(days[0] + logs[0][:-4], "%Y%m%d%H-%M-%S")
if not datetime.timedelta(0) <= written - opened <= datetime.timedelta(minutes=1):
    fail("named %s, written %s: not the host's local time" % (opened, written))
with open(path, "rb") as f:
    lines = f.read().decode("utf-8").split("\n")
if lines[-1] != "":
    fail("the last row is not ended")
lines = lines[:-1]
if lines[0] != "# " + name:
    fail("first row %r" % lines[0])
if lines[1] != "000000000;1234557890;0;Tx; ":
    fail("transmitter row %r" % lines[1])
for row in lines[2:]:
    if not re.fullmatch(r"\d{9};\d{10};[^\n]*", row):
        fail("row %r" % row)
print("checklog: %s, %d rows" % (path, len(lines)))
