#!/usr/bin/env python3
"""The goals table of scripts/benchfigures.py (the end of scripts/bench.sh), fed a results
folder: each goal once with its figure, anchor, ratio and limit, the last line of a goal
counting (the sizing runs' lines come before it), and each judged as met, missed or not judged.

  benchgoals.py <scripts/benchfigures.py>
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

LUA = "Lua with the instruction budget at most 1.2 times lua5.3 (second generation)"
BACKUP = "card backup at most 1.0 times zip's time"
RESTORE = "card restore at most 1.0 times unzip's time"
HASHING = "repository hashing at least sha1sum's speed"
PICTURE = "a form over the background picture drawn within 0.5 ms (second generation)"
REDRAW = "a full redraw of a form within the 40 ms redraw budget (second generation)"

PROGRAMS = {
    # The Lua goal of each sizing run before the reported run's, the library's coloured table
    # between (its last colour reset before the reported run's goal).
    "bench_luaapps": [
        "BM_LuaStepTenApps      13.9 us         13.9 us        50321",
        f"goal: {LUA} | 9.70 ms CPU, a CPU-bound app's step | lua5.3 7.00 ms CPU | 1.38571 | 1.2",
        f"goal: {LUA} | 8.90 ms CPU, a CPU-bound app's step | lua5.3 7.10 ms CPU | 1.25352 | 1.2",
        "\x1b[0;32mBM_LuaCpuBound      \x1b[m\x1b[0;33m     9.41 ms         9.40 ms   \x1b[m\x1b[0;36m    74\x1b[m    1.1\x1b[m",
        f"\x1b[mgoal: {LUA} | 8.05 ms CPU, a CPU-bound app's step | lua5.3 7.32 ms CPU | 1.09973 | 1.2",
    ],
    "bench_transmitter": [
        f"goal: {BACKUP} | 3.24 s wall (CPU ratio 1.11) | zip -r 3.00 s wall | 1.08 | 1",
        f"goal: {RESTORE} | 1.26 s wall | unzip 1.255 s wall | 1.0004 | 1",
    ],
    "bench_repository": [
        f"goal: {HASHING} | 412 ms wall, 1000 files | sha1sum 0 us wall | 0 | 1",
    ],
    "bench_redraw": [
        f"goal: {REDRAW} | 227 us CPU | budget 40 ms CPU | 0.00567 | 1",
        f"goal: {PICTURE} | 431 us CPU | budget 0.5 ms CPU (the plain form 380 us CPU) | 0.862 | 1",
    ],
}


def table(results, names):
    done = subprocess.run([sys.executable, SCRIPT, "goals", results] + names, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"goals failed ({done.returncode}): {done.stderr}")
    return done.stdout.splitlines()


class GoalsTable(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        for name, lines in PROGRAMS.items():
            with open(os.path.join(self.folder.name, name + ".out"), "w") as f:
                f.write("\n".join(lines) + "\n")
        self.lines = table(self.folder.name, list(PROGRAMS))
        # A row's columns stand two spaces or more apart.
        self.rows = {}
        for line in self.lines:
            cells = re.split(r"\s{2,}", line.strip())
            if len(cells) == 6:
                self.rows.setdefault(cells[0], []).append(cells)

    def tearDown(self):
        self.folder.cleanup()

    def row(self, goal):
        self.assertIn(goal, self.rows, "\n".join(self.lines))
        self.assertEqual(len(self.rows[goal]), 1, f"{goal} printed {len(self.rows[goal])} times")
        return self.rows[goal][0]

    def test_each_goal_once_with_the_reported_runs_figure_and_ratio(self):
        for goal in (LUA, BACKUP, RESTORE, HASHING, PICTURE, REDRAW):
            self.row(goal)
        self.assertEqual(self.row(LUA)[1:], ["8.05 ms CPU, a CPU-bound app's step", "lua5.3 7.32 ms CPU", "1.10",
                                             "1.20", "met"])
        text = "\n".join(self.lines)
        self.assertNotIn("1.39", text)
        self.assertNotIn("9.70 ms", text)

    def test_a_goal_over_its_limit_is_missed(self):
        self.assertEqual(self.row(BACKUP)[1:], ["3.24 s wall (CPU ratio 1.11)", "zip -r 3.00 s wall", "1.08", "1.00",
                                                "missed"])
        # Just over the limit: the ratio keeps the figure that shows it over.
        self.assertEqual(self.row(RESTORE)[3:], ["1.0004", "1.00", "missed"])
        self.assertEqual(self.row(PICTURE)[3:], ["0.86", "1.00", "met"])
        # A small share keeps its figures.
        self.assertEqual(self.row(REDRAW)[3:], ["0.0057", "1.00", "met"])

    def test_a_goal_without_a_ratio_is_not_judged(self):
        self.assertEqual(self.row(HASHING)[3:], ["-", "1.00", "not judged"])

    def test_the_count_says_met_missed_and_not_judged(self):
        self.assertEqual(self.lines[-1], "3 of 6 goals met, 2 missed, 1 not judged")

    def test_a_program_without_output_adds_no_row(self):
        lines = table(self.folder.name, ["bench_redraw", "bench_missing"])
        self.assertEqual(lines[-1], "2 of 2 goals met, 0 missed")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SCRIPT = sys.argv.pop(1)
    unittest.main()
