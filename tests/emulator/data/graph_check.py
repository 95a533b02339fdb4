#!/usr/bin/env python3
"""The data graph of a generated ramp log, checked against its formulas in a screenshot.

  graph_check.py make LOG            writes the ramp log (model "Ramp", one device, U Rx [V])
  graph_check.py check LOG SHOT.ppm  finds the graph's axes in the screenshot (binary PPM) and
                                     checks the axis pixels and the selected series' colour at
                                     every point the reader's formulas give for the first 60 s

The points: the window [0, 60000] ms from the sensor's first row, 128 points at most, buckets
of (to - from) * 2 / 128 ms keeping their smallest and largest value in time order, the
window's end moved by the first point's time. Drawn at x = 75 + t / 1000 / 60 * 360 and
y = 280 - 240 * (v - bottom) / (top - bottom) of the form, bottom = min(0, smallest value),
top = the largest value fed. Exit status 0 when the drawing matches; the reasons otherwise.
"""
import sys

DEVICE = "0000100002"
ROW_MS = 250
ROWS = 400
PERIOD = 40  # rows of one tooth: 10 s
DECIMALS = 1
LIGHT = (0x1B, 0x58, 0x00)  # series 0 in RGB (light and dark colour tables)
DARK = (0x00, 0xC8, 0x53)


def value(i):
    return 100 + (i % PERIOD) * 25  # 10.0 V to 107.5 V a tooth, clear of the time axis


def make(path):
    with open(path, "w", newline="\n") as f:
        f.write("# Ramp\n")
        f.write("000000000;%s;0;Rx;\n" % DEVICE)
        f.write("000000000;%s;1;U Rx;V\n" % DEVICE)
        for i in range(ROWS):
            t = 1000 + i * ROW_MS
            f.write("%09d;%s;1;1;%d;%d\n" % (t, DEVICE, DECIMALS, value(i)))


def samples(path):
    out = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split(";")
            t = int(fields[0])
            if t == 0 or fields[1] != DEVICE or fields[2] != "1":
                continue
            out.append((t, int(fields[5]), int(fields[4])))
    return out


def points(path, start_s=0, length_s=60, room=128):
    frm, to = start_s * 1000, (start_s + length_s) * 1000
    width = (to - frm) * 2 // room
    pts, fed = [], []
    state = {"pending": False}
    origin = None
    bucket = frm
    started = moved = False
    mn = mx = 0.0
    mnt = mxt = 0

    def store(v, t):
        if len(pts) < room:
            pts.append((t, v))

    def emit():
        state["pending"] = False
        if mnt < mxt:
            store(mn, mnt)
            store(mx, mxt)
        elif mnt > mxt:
            store(mx, mxt)
            store(mn, mnt)
        else:
            store(mn, mnt)

    for t, raw, dec in samples(path):
        if origin is None:
            origin = t
        rel = (t - origin) & 0xFFFFFFFF
        if rel < frm:
            continue
        x = raw / 10.0 ** dec
        fed.append(x)
        if not started or rel >= bucket + width:
            if started:
                if state["pending"]:
                    emit()
                bucket += width
            started = True
            if rel > to:
                store(x, rel)
            else:
                mn = mx = x
                mnt = mxt = rel
                state["pending"] = True
        else:
            if x < mn:
                mn, mnt = x, rel
            if x > mx:
                mx, mxt = x, rel
            if rel > to:
                emit()
        if not moved and pts:
            moved = True
            to += pts[0][0] - frm
        if len(pts) >= room or rel > to:
            break
    if state["pending"]:
        emit()
    return pts, fed


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        parts.append(data[pos:end])
        pos = end
    assert parts[0] == b"P6" and parts[3] == b"255", "not a binary 8-bit PPM"
    w, h = int(parts[1]), int(parts[2])
    return w, h, data[pos + 1:]


def check(log, shot):
    w, h, pix = read_ppm(shot)

    def px(x, y):
        i = (y * w + x) * 3
        return tuple(pix[i:i + 3])

    # The time axis right of the value axis: a run of exactly 368 pixels of one colour
    # (x = 76 to 443 of the form; the cursor stands on x = 75), its start x = 71 to 74 too.
    origin = None
    for y in range(h):
        x = 0
        while x < w:
            c = px(x, y)
            run = 1
            while x + run < w and px(x + run, y) == c:
                run += 1
            if run == 368 and x >= 5 and all(px(x - k, y) == c for k in range(2, 6)):
                origin = (x - 76, y - 280, c)
                break
            x += run
        if origin:
            break
    if not origin:
        return ["no graph axes in the screenshot"]
    ox, oy, axis = origin
    errors = []
    for y in list(range(32, 40)) + [283, 284]:
        if px(ox + 75, oy + y) != axis:
            errors.append("value axis pixel at y=%d" % y)
    for x in range(71, 75):
        if px(ox + x, oy + 280) != axis:
            errors.append("time axis pixel at x=%d" % x)
    fill = px(ox + 300, oy + 20)
    if fill == axis:
        errors.append("the axis colour is the background colour")

    pts, fed = points(log)
    if len(pts) < 100:
        errors.append("only %d points expected" % len(pts))
    top = max(fed)
    bottom = min(0.0, min(fed))
    span = top - bottom
    t0 = pts[0][0]
    colour = None
    for cand in (LIGHT, DARK):
        hits = sum(1 for yy in range(40, 281) for xx in range(76, 436, 7) if px(ox + xx, oy + yy) == cand)
        if hits:
            colour = cand
    if colour is None:
        return errors + ["no pixel of the series colour in the plot"]
    missed = []
    for t, v in pts:
        x = 75 + (t - t0) / 1000.0 / 60 * 360
        y = 280 - 240 * (v - bottom) / span if span else 40
        # The lines are anti-aliased: a sharp corner's own pixel may be a blend.
        near = any(px(ox + int(round(x)) + dx, oy + int(round(y)) + dy) == colour
                   for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2))
        if not near:
            missed.append((t, v, round(x), round(y)))
    if missed:
        errors.append("%d of %d points not drawn where expected, first %s" % (len(missed), len(pts), missed[:3]))
    # Off the curve: below the rising stretches, away from the drops, the plot shows its
    # background.
    drops = [75 + (pts[i][0] - t0) / 1000.0 / 60 * 360 for i in range(len(pts) - 1) if pts[i + 1][1] < pts[i][1]]
    for i in range(1, len(pts) - 1):
        (ta, va), (tb, vb), (tc, vc) = pts[i - 1], pts[i], pts[i + 1]
        if not (va < vb < vc) or vb - bottom < 0.2 * span:
            continue
        x = 75 + (tb - t0) / 1000.0 / 60 * 360
        if any(abs(x - d) < 6 for d in drops):
            continue
        y = 280 - 240 * (vb - bottom) / span
        probe = px(ox + int(round(x)), oy + int(round(y)) + 14)
        if probe == colour:
            errors.append("series colour 14 px below the point at t=%d" % tb)
            break
    return errors


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        make(sys.argv[2])
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "check":
        errors = check(sys.argv[2], sys.argv[3])
        for e in errors:
            sys.stderr.write(e + "\n")
        return 1 if errors else 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
