#!/usr/bin/env python3
"""Where a sequencer graph puts its points: one "x y" line per point.

Arguments: the graph box height, the scroll in pixels, then the points as time:value
(tenths of a second, percent). x = 5 * time - scroll; y = height // 2 - value / 6, the
division truncated toward zero as the firmware's integer division is.
"""
import sys


def main(argv):
    height, scroll = int(argv[1]), int(argv[2])
    mid = height // 2
    for item in argv[3:]:
        time, value = (int(p) for p in item.split(":"))
        step = abs(value) // 6
        y = mid - (step if value >= 0 else -step)
        print(5 * time - scroll, y)


if __name__ == "__main__":
    main(sys.argv)
