#!/usr/bin/env python3
"""Checks the dual rate and exponential graph against its formulas.

Input file (written by the test): a line "params rn rp en ep twosided" (percent, 0/1),
then lines "c x y" for pixels of the curve colour and "r x y" for every pixel drawn over
the background, in the graph box's coordinates (156 x 260, origin of the response at 78, 130), with the stick centred.
Exit status 0 when the drawing matches, 1 with the reasons on stderr otherwise.
"""
import math
import sys


def expo(x, k):
    a = abs(x)
    s = -1.0 if x < 0 else 1.0
    if k >= 0:
        return s * (k * a ** 3 + (1 - k) * a)
    b = 1 - a
    return s * (1 - ((1 + k) * b - k * b ** 3))


def get_expo(x, two, en, ep):
    if two:
        k = ep if x > 0 else en
        if k == 0:
            return x
        if x <= -1:
            return -1.0
        if x >= 1:
            return 1.0
        return expo(x, k)
    k = ep
    d = (x + 1) / 2
    if k == 0:
        return x
    if d >= 1:
        return 1.0
    return 2 * expo(d, k) - 1


def dual_rate(y, two, rn, rp):
    if two:
        return y * rp if y > 0 else y * rn
    return (rp - rn) / 2 + (rn + rp) * y / 2


def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def main(path):
    curve, outline = [], []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts[0] == "params":
                rn, rp, en, ep = (int(v) for v in parts[1:5])
                two = parts[5] == "1"
            elif parts[0] == "c":
                curve.append((int(parts[1]) + 0.5, int(parts[2]) + 0.5))
            elif parts[0] == "r":
                outline.append((int(parts[1]), int(parts[2])))
    points = []
    for k in range(32):
        x = (2 * k - 31) / 31
        y = dual_rate(get_expo(x, two, en / 100, ep / 100), two, rn / 100, rp / 100)
        points.append((5.0 * k, 130 - 78 * y))
    errors = []
    if len(curve) < 100:
        errors.append("only %d pixels of the curve colour" % len(curve))
    # Every pixel of the curve colour lies on the polyline (half the width and a pixel).
    for px, py in curve:
        d = min(seg_distance(px, py, *points[i], *points[i + 1]) for i in range(31))
        if d > 2.6:
            errors.append("curve pixel (%g, %g) is %.2f away from the polyline" % (px, py, d))
            break
    # Every point of the polyline inside the box has curve pixels around it.
    # The live marker (stick centred: at 78, 130) is drawn over both near the centre.
    def under_marker(x, y):
        return abs(x - 78) <= 10 and abs(y - 130) <= 10

    for (x, y) in points:
        if not (1 <= x <= 154 and 1 <= y <= 258) or under_marker(x, y):
            continue
        if not any(math.hypot(px - x, py - y) <= 2.5 for px, py in curve):
            errors.append("no curve pixel near the point (%.2f, %.2f)" % (x, y))
    # The two rate lines in the outline colour, ending as the integer formula says.
    outline_set = set(outline)
    ends = [(155, 130 - trunc_div(156 * rp, 200)), (0, 130 + trunc_div(156 * rn, 200))]
    for ex, ey in ends:
        for i in range(1, 10):
            t = i / 10
            sx, sy = 78 + t * (ex - 78), 130 + t * (ey - 130)
            if under_marker(sx, sy):
                continue
            near = [(ox, oy) for ox in range(int(sx) - 1, int(sx) + 2) for oy in range(int(sy) - 1, int(sy) + 2)
                    if (ox, oy) in outline_set]
            if not near:
                errors.append("no rate-line pixel near (%.1f, %.1f) towards (%d, %d)" % (sx, sy, ex, ey))
                break
    for e in errors[:10]:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
