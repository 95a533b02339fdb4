#!/usr/bin/env python3
"""The figures of bench.sh's runs, each line saying its kind of time, and the goals table.

  benchfigures.py figures NAME RESULTS   the figures of one benchmark program (RESULTS/NAME.json
                                         and the lines it printed, RESULTS/NAME.out)
  benchfigures.py goals RESULTS NAME...  the table of the goals those programs printed, each
                                         once (the last line of a goal counts), judged met,
                                         missed or not judged
"""
import json
import math
import os
import re
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def human(seconds):
    if seconds >= 1:
        return f"{seconds:.3g} s"
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.3g} ms"
    if seconds >= 1e-6:
        return f"{seconds * 1e6:.3g} us"
    return f"{seconds * 1e9:.3g} ns"


def number(value):
    if value == 0:
        return "0"
    if abs(value) >= 1e9:
        return f"{value / 1e9:.3g}G"
    if abs(value) >= 1e6:
        return f"{value / 1e6:.3g}M"
    if abs(value) >= 1e4:
        return f"{value / 1e3:.3g}k"
    return f"{value:.3g}"


KNOWN = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
         "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "aggregate_name",
         "aggregate_unit", "error_occurred", "error_message", "label", "bytes_per_second", "items_per_second",
         "skipped", "skip_message"}


def run_line(run):
    """One benchmark's figures: its time with the kind of clock, its counters."""
    name = run["name"]
    if run.get("error_occurred") or run.get("skipped"):
        return f"{run['run_name']}: error: {run.get('error_message') or run.get('skip_message', '')}"
    unit = UNIT.get(run.get("time_unit", "ns"), 1e-9)
    real, cpu = run["real_time"] * unit, run["cpu_time"] * unit
    shown = re.sub(r"/(manual_time|real_time|process_time|iterations:\d+|repeats:\d+)", "", run["run_name"])
    if run.get("run_type") == "aggregate":
        shown += f" ({run['aggregate_name']} of {run.get('repetitions', '?')})"
    if "/manual_time" in name:
        # The benchmark's own clock: wall time unless it says otherwise in its label.
        label = run.get("label", "")
        kind = "CPU" if "CPU time" in label else "wall"
        time = f"{kind} {human(real)} (own clock)"
    elif "/process_time" in name:
        time = f"wall {human(real)}, CPU {human(cpu)} (all threads)"
    else:
        time = f"wall {human(real)}, CPU {human(cpu)}"
    extra = []
    if "bytes_per_second" in run:
        extra.append(f"{run['bytes_per_second'] / 1e6:.3g} MB/s")
    if "items_per_second" in run:
        extra.append(f"{number(run['items_per_second'])} items/s")
    for key, value in run.items():
        if key not in KNOWN and isinstance(value, (int, float)):
            extra.append(f"{key} {number(value)}")
    if run.get("label"):
        extra.append(run["label"])
    return f"{shown}: {time}" + (f"; {', '.join(extra)}" if extra else "")


def figures(name, results):
    runs = []
    try:
        with open(os.path.join(results, name + ".json")) as f:
            data = json.load(f)
        runs = data.get("benchmarks", [])
    except (OSError, ValueError):
        pass
    # A repeated benchmark is given by its median.
    repeated = {r["run_name"] for r in runs if r.get("run_type") == "aggregate"}
    lines = []
    for r in runs:
        if r.get("run_type") == "aggregate":
            if r.get("aggregate_name") == "median":
                lines.append(run_line(r))
        elif r["run_name"] not in repeated:
            lines.append(run_line(r))
    # What the program printed besides the library's table: its own summary lines.
    names = sorted({r["name"] for r in runs} | {r["run_name"] for r in runs}, key=len, reverse=True)
    try:
        with open(os.path.join(results, name + ".out"), errors="replace") as f:
            printed = f.read().splitlines()
    except OSError:
        printed = []
    for line in printed:
        text = re.sub(r"\x1b\[[0-9;]*m", "", line).rstrip()
        if (not text or text.startswith("goal: ") or re.fullmatch(r"-{10,}", text)
                or re.match(r"Benchmark\s+Time\s+CPU", text)
                or any(re.match(re.escape(n) + r"\s+(\d|ERROR OCCURRED)", text) for n in names)):
            continue
        lines.append(text)
    for line in lines:
        print("  " + line)


def goal_lines(text):
    """The goal lines a program printed, each once: a program's sizing runs print a goal before
    its reported run does, so the last line of a goal is the one that counts."""
    found = {}
    for line in text.splitlines():
        # The library's table may leave a colour's reset before the line.
        line = re.sub(r"\x1b\[[0-9;]*m", "", line)
        if not line.startswith("goal: "):
            continue
        fields = [x.strip() for x in line[6:].split(" | ")]
        if len(fields) != 5 or not fields[0]:
            continue
        found.pop(fields[0], None)
        found[fields[0]] = fields
    return list(found.values())


def judged(fields):
    """goal, figure, anchor, ratio, limit and the verdict: "met" when the ratio is above 0 and
    at most the limit, "missed" above it, "not judged" without a ratio."""
    goal, figure, anchor, ratio_text, limit_text = fields
    try:
        ratio, limit = float(ratio_text), float(limit_text)
    except ValueError:
        return [goal, figure, anchor, ratio_text or "-", limit_text or "-", "not judged"]
    if not ratio > 0 or not math.isfinite(ratio):
        return [goal, figure, anchor, "-", f"{limit:.2f}", "not judged"]
    shown = f"{ratio:.2f}" if ratio >= 0.1 else f"{ratio:.2g}"
    digits = 3
    while ratio > limit and float(shown) <= limit and digits <= 9:
        shown = f"{ratio:.{digits}f}"  # a miss never reads as the limit itself
        digits += 1
    return [goal, figure, anchor, shown, f"{limit:.2f}", "met" if ratio <= limit else "missed"]


def goals(results, names):
    rows = []
    for name in names:
        try:
            with open(os.path.join(results, name + ".out"), errors="replace") as f:
                rows += [judged(fields) for fields in goal_lines(f.read())]
        except OSError:
            pass
    if not rows:
        print("No goals were measured.")
        return
    head = ["goal", "figure", "anchor", "ratio", "at most", "state"]
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    print("Goals (ratio: figure / anchor, or the figure over its budget; met when above 0 and at most the limit)")
    print("  ".join(h.ljust(w) for h, w in zip(head, widths)).rstrip())
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
    met = sum(1 for r in rows if r[5] == "met")
    missed = sum(1 for r in rows if r[5] == "missed")
    unjudged = len(rows) - met - missed
    print(f"{met} of {len(rows)} goals met, {missed} missed" + (f", {unjudged} not judged" if unjudged else ""))


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "figures":
        figures(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 3 and sys.argv[1] == "goals":
        goals(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)
