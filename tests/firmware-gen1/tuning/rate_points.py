#!/usr/bin/env python3
"""The dual rate editor's response curve, computed on its own from the rate and exponential
rules: python3 rate_points.py RATE_NEG RATE_POS EXPO_NEG EXPO_POS CENTRED prints 21 lines
"x y", the panel pixels of inputs -1 to 1 in steps of 0.1 (x = 5k, y = 70 - 50 * output)."""
import sys


def expo(x, e):
    if e == 0:
        return x
    if x <= -1:
        return -1.0
    if x >= 1:
        return 1.0
    a = abs(x)
    if e >= 0:
        y = e * a ** 3 + (1 - e) * a
    else:
        c = 1 - a
        y = 1 - ((1 + e) * c - e * c ** 3)
    return y if x >= 0 else -y


def main():
    rn, rp, en, ep = (int(v) / 100.0 for v in sys.argv[1:5])
    centred = sys.argv[5] == "1"
    for k in range(21):
        x = (k - 10) / 10.0
        if centred:
            v = expo(x, ep if x > 0 else en)
            r = v * rp if v > 0 else v * rn
        else:
            v = expo((x + 1) / 2, ep) * 2 - 1
            r = (rp - rn) / 2 + (rp + rn) / 2 * v
        print("%d %d" % (5 * k, int(70 - 50 * r)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
