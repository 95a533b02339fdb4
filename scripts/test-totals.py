#!/usr/bin/env python3
"""Adds up the GoogleTest reports of one test run and names the test cases that failed."""
import glob
import os
import sys
import xml.etree.ElementTree as ET

folder = sys.argv[1]
tests = failures = errors = skipped = 0
failed = []
for path in sorted(glob.glob(os.path.join(folder, "*.xml"))):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        print(f"unreadable report {os.path.basename(path)}: {e}")
        continue
    tests += int(root.get("tests", 0))
    failures += int(root.get("failures", 0))
    errors += int(root.get("errors", 0))
    skipped += int(root.get("disabled", 0)) + int(root.get("skipped", 0) or 0)
    for case in root.iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            failed.append(f"{case.get('classname')}.{case.get('name')}")
print(f"GoogleTest cases: {tests} run, {failures + errors} failed, {skipped} skipped "
      f"(reports of programs that did not finish are missing)")
for name in failed:
    print(f"  failed: {name}")
