#!/usr/bin/env python3
"""Runs the JSON benchmark of both firmware generations and prints the time ratio of the
first to the second: they run one code, so the ratio stays near 1.

usage: bench-gen-json.py <bench_json> <bench_fw1_json>"""
import json
import os
import subprocess
import sys
import tempfile


def times(exe):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.json")
        subprocess.run([exe, "--benchmark_filter=BM_Json", "--benchmark_out=" + out,
                        "--benchmark_out_format=json"], check=True, capture_output=True)
        with open(out) as f:
            data = json.load(f)
    return {b["name"]: b["cpu_time"] for b in data["benchmarks"] if b.get("run_type") == "iteration"}


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    gen2, gen1 = times(argv[1]), times(argv[2])
    for name in sorted(gen2):
        if name in gen1 and gen2[name] > 0:
            print("%s: gen1 / gen2 = %.2f" % (name, gen1[name] / gen2[name]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
