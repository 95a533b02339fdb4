#!/usr/bin/env python3
"""Points of a smooth curve's stroke, computed independently of the firmware.

usage: smooth_curve.py (<size> <xMin> <xMax> <x0,x1,...> <y0,y1,...>)...

For each curve prints one "x y" line per point of the polyline, then "end": for every segment but the one after the last
point, 8 points at t = 0, 1/8, ... 7/8 with x linear between the two points and y uniform
Catmull-Rom through the segment's points and their neighbours (a missing neighbour at an end is
mirrored: 2 x end - next); then the last point. Curve x maps to size * x / (xMax - xMin) -
xMin * size / 200 and y to size / 2 - y * size / 200.
"""
import sys


def catmull_rom(t, p0, p1, p2, p3):
    # The cubic Hermite segment with tangents (p2 - p0) / 2 and (p3 - p1) / 2.
    m1 = (p2 - p0) / 2.0
    m2 = (p3 - p1) / 2.0
    t2, t3 = t * t, t * t * t
    return ((2 * t3 - 3 * t2 + 1) * p1 + (t3 - 2 * t2 + t) * m1 +
            (-2 * t3 + 3 * t2) * p2 + (t3 - t2) * m2)


def curve(size, x_min, x_max, xs, ys):
    n = len(xs)
    span = x_max - x_min

    def px(cx):
        return size * cx / span - x_min * size / 200.0

    def py(cy):
        return size / 2.0 - cy * size / 200.0

    for i in range(n - 1):
        p0 = ys[i - 1] if i > 0 else 2 * ys[0] - ys[1]
        p3 = ys[i + 2] if i + 2 < n else 2 * ys[n - 1] - ys[n - 2]
        for k in range(8):
            t = k / 8.0
            print(f"{px(xs[i] + (xs[i + 1] - xs[i]) * t):.5f} "
                  f"{py(catmull_rom(t, p0, ys[i], ys[i + 1], p3)):.5f}")
    print(f"{px(xs[-1]):.5f} {py(ys[-1]):.5f}")
    print("end")


def main():
    args = sys.argv[1:]
    if not args or len(args) % 5:
        sys.exit(__doc__)
    for i in range(0, len(args), 5):
        size, x_min, x_max, xs, ys = args[i:i + 5]
        curve(float(size), int(x_min), int(x_max), [int(v) for v in xs.split(",")],
              [int(v) for v in ys.split(",")])


if __name__ == "__main__":
    main()
