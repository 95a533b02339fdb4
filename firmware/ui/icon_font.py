#!/usr/bin/env python3
"""Writes the program's icon font (":ArvexIcons"): a small TrueType font whose glyphs at
code points 0x02 to 0x16 are the parts of the vector icons. Outlines are polygons in a
1000-unit em with the baseline at the bottom of the em; usage: icon_font.py OUT.ttf"""
import math
import struct
import sys

EM = 1000


def circle(cx, cy, r, n=40, start=0.0):
    """Clockwise polygon (y up)."""
    return [(cx + r * math.cos(start - 2 * math.pi * i / n), cy + r * math.sin(start - 2 * math.pi * i / n))
            for i in range(n)]


def ccw(points):
    return list(reversed(points))


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def rounded(x0, y0, x1, y1, r, n=8):
    pts = []
    corners = [(x0 + r, y1 - r, math.pi), (x1 - r, y1 - r, math.pi / 2), (x1 - r, y0 + r, 0.0),
               (x0 + r, y0 + r, -math.pi / 2)]
    for cx, cy, a0 in corners:
        for i in range(n + 1):
            a = a0 - (math.pi / 2) * i / n
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ring(cx, cy, r_out, r_in, n=40):
    return [circle(cx, cy, r_out, n), ccw(circle(cx, cy, r_in, n))]


def stroke(x0, y0, x1, y1, w):
    """A straight band of width w from (x0, y0) to (x1, y1), clockwise."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * w / 2, dx / length * w / 2
    quad = [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]
    return orient(quad)


def arc_band(cx, cy, r_out, r_in, a0, a1, n=16):
    """Sector of a ring between angles a0 and a1 (radians, counter-clockwise)."""
    outer = [(cx + r_out * math.cos(a0 + (a1 - a0) * i / n), cy + r_out * math.sin(a0 + (a1 - a0) * i / n))
             for i in range(n + 1)]
    inner = [(cx + r_in * math.cos(a1 - (a1 - a0) * i / n), cy + r_in * math.sin(a1 - (a1 - a0) * i / n))
             for i in range(n + 1)]
    return orient(outer + inner)


def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def orient(points):
    """Clockwise (negative area with y up)."""
    return points if area(points) < 0 else ccw(points)


def cog(cx, cy, r_out, r_teeth, r_hole, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = -2 * math.pi * i / (teeth * 4)
        r = r_teeth if (i % 4) in (0, 1) else r_out
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [pts, ccw(circle(cx, cy, r_hole, 24))]


def bars(count):
    contours = []
    for i in range(4):
        x0 = 90 + i * 220
        top = 250 + i * 200 if i < count else 0
        if i < count:
            contours.append(rect(x0, 100, x0 + 160, top))
        else:
            contours.append(rect(x0, 100, x0 + 160, 150))
    return contours


GLYPHS = {
    # Background of the menu icons: a rounded square filling the em.
    0x02: [rounded(0, 0, 1000, 1000, 180)],
    # Model: an aircraft seen from above.
    0x03: [orient([(500, 980), (560, 900), (560, 620), (960, 460), (960, 380), (560, 470), (560, 200),
                   (700, 100), (700, 30), (500, 80), (300, 30), (300, 100), (440, 200), (440, 470),
                   (40, 380), (40, 460), (440, 620), (440, 900)])],
    # Model name lines.
    0x04: [rect(100, 560, 900, 680), rect(100, 320, 700, 440)],
    # Fine tuning: three sliders.
    0x05: [rect(230, 200, 290, 800), rounded(170, 560, 350, 680, 30),
           rect(470, 200, 530, 800), rounded(410, 300, 590, 420, 30),
           rect(710, 200, 770, 800), rounded(650, 480, 830, 600, 30)],
    # Advanced properties: a cog.
    0x06: cog(500, 500, 330, 430, 140),
    # Timers and sensors: a stopwatch.
    0x07: ring(500, 450, 400, 320) + [rect(440, 860, 560, 960), stroke(500, 450, 500, 720, 70),
                                       stroke(500, 450, 680, 380, 70)],
    # Apps: four tiles.
    0x08: [rounded(100, 540, 460, 900, 60), rounded(540, 540, 900, 900, 60),
           rounded(100, 100, 460, 460, 60), rounded(540, 100, 900, 460, 60)],
    # System: a wrench.
    0x09: [stroke(200, 200, 640, 640, 150)] + [arc_band(720, 720, 240, 120, -math.pi / 4 + 0.6, 2 * math.pi - math.pi / 4 - 0.6)],
    # Signal strength: full, medium, low, none.
    0x0A: bars(4),
    0x0B: bars(3),
    0x0C: bars(2),
    0x0D: bars(0) + [stroke(600, 900, 900, 600, 70), stroke(600, 600, 900, 900, 70)],
    # Transmitter module on: a check mark.
    0x0E: [orient([(80, 520), (200, 640), (400, 440), (820, 860), (940, 740), (400, 200)])],
    # Transmitter module off: a cross.
    0x0F: [stroke(180, 180, 820, 820, 150), stroke(180, 820, 820, 180, 150)],
    # Battery.
    0x10: [rounded(40, 250, 900, 750, 60), ccw(rect(110, 320, 830, 680)), rect(900, 400, 970, 600),
           rect(160, 370, 600, 630)],
    # Lock body.
    # (placed so that it meets the shackle at the offsets the lock icons use)
    0x11: [rounded(150, 200, 850, 710, 60), ccw(circle(500, 455, 70, 20))],
    # Lock shackle.
    0x12: [arc_band(500, 600, 330, 230, 0.0, math.pi), rect(170, 200, 270, 600), rect(730, 200, 830, 600)],
    # Bluetooth rune.
    0x13: [rect(450, 60, 550, 940),
           stroke(500, 940, 780, 700, 90), stroke(780, 700, 260, 300, 90),
           stroke(500, 60, 780, 300, 90), stroke(780, 300, 260, 700, 90)],
    # Bluetooth logo: the oval behind the rune.
    0x14: [rounded(180, 0, 820, 1000, 300)],
    # Helicopter.
    0x15: [rounded(150, 250, 650, 650, 180), rect(600, 400, 950, 480), rect(900, 330, 960, 560),
           rect(100, 760, 900, 820), rect(370, 650, 430, 760), rect(200, 150, 600, 190),
           rect(280, 190, 320, 250), rect(480, 190, 520, 250)],
    # Wi-Fi: three arcs and a dot.
    0x16: [arc_band(500, 100, 700, 590, math.pi / 4, 3 * math.pi / 4),
           arc_band(500, 100, 480, 370, math.pi / 4, 3 * math.pi / 4),
           arc_band(500, 100, 260, 150, math.pi / 4, 3 * math.pi / 4),
           circle(500, 130, 80, 20)],
}


def glyph_data(contours):
    contours = [[(int(round(x)), int(round(y))) for x, y in c] for c in contours]
    # Every glyph stays inside the em square, so icons never exceed their size.
    assert all(0 <= v <= EM for c in contours for p in c for v in p), contours
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    ends, n = [], 0
    for c in contours:
        n += len(c)
        ends.append(n - 1)
    out += struct.pack(">%dH" % len(ends), *ends) + struct.pack(">H", 0)
    points = [p for c in contours for p in c]
    out += bytes([1] * len(points))  # on-curve, 16-bit deltas
    prev = 0
    for x, _ in points:
        out += struct.pack(">h", x - prev)
        prev = x
    prev = 0
    for _, y in points:
        out += struct.pack(">h", y - prev)
        prev = y
    if len(out) % 2:
        out += b"\0"
    stats = (min(xs), min(ys), max(xs), max(ys), len(points), len(contours))
    return out, stats


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def build():
    codes = sorted(GLYPHS)
    glyphs = [(b"", None)] + [glyph_data(GLYPHS[c]) for c in codes]  # glyph 0: .notdef, empty
    glyf, loca = b"", []
    for data, _ in glyphs:
        loca.append(len(glyf))
        glyf += data
    loca.append(len(glyf))
    stats = [s for _, s in glyphs if s]
    xmin = min(s[0] for s in stats)
    ymin = min(s[1] for s in stats)
    xmax = max(s[2] for s in stats)
    ymax = max(s[3] for s in stats)
    num = len(glyphs)

    tables = {}
    tables[b"head"] = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, EM,
                                  0, 0, xmin, ymin, xmax, ymax, 0, 8, 2, 1, 0)
    tables[b"hhea"] = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, EM, 0, 0, EM, 0, 0, xmax, 1, 0, 0,
                                  0, 0, 0, 0, 0, num)
    tables[b"maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, num, max(s[4] for s in stats),
                                  max(s[5] for s in stats), 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    tables[b"hmtx"] = b"".join(struct.pack(">Hh", EM, (s[0] if s else 0)) for _, s in glyphs)
    tables[b"loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables[b"glyf"] = glyf

    # cmap format 4: one segment per code point plus the final 0xFFFF segment.
    segs = [(c, c, (i + 1 - c) & 0xFFFF) for i, c in enumerate(codes)] + [(0xFFFF, 0xFFFF, 1)]
    segx2 = len(segs) * 2
    search = 2 * (1 << int(math.log2(len(segs))))
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * len(segs), 0, segx2, search, int(math.log2(search // 2)),
                      segx2 - search)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">H", d) for _, _, d in segs)
    sub += b"\0\0" * len(segs)
    tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub

    names = {1: "ArvexIcons", 2: "Regular", 4: "ArvexIcons", 6: "ArvexIcons"}
    records, strings = b"", b""
    for nid, text in sorted(names.items()):
        raw = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(raw), len(strings))
        strings += raw
    tables[b"name"] = struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings
    tables[b"OS/2"] = struct.pack(">HhHHH10hh10s4I4sHHHhhhHHIIhhHHH", 4, 500, 400, 5, 0,
                                  650, 600, 0, 75, 650, 600, 0, 350, 50, 250, 0, b"\0" * 10,
                                  0, 0, 0, 0, b"KRVN", 0x40, codes[0], codes[-1], EM, 0, 0, EM, 0,
                                  1, 0, 0, 0, 0, 0, 0)
    tables[b"post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, 0, 0, 1, 0, 0, 0, 0)

    tags = sorted(tables)
    count = len(tags)
    entry = 1 << int(math.log2(count))
    header = struct.pack(">IHHHH", 0x00010000, count, entry * 16, int(math.log2(entry)), count * 16 - entry * 16)
    offset = 12 + 16 * count
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    head_at = 12 + 16 * count + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b"head")])
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_at + 8:head_at + 12] = struct.pack(">I", adjust)
    return bytes(font)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(build())
