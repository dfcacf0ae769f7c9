#!/usr/bin/env python3
"""Draws the toolbar pictures of the ringing commands into data/icons/ as 24 x 24 PNG files, and
the program's own picture (vesk.png, 128 x 128) for its windows and About box.

Each picture is a few shapes (bells, bars, arrows, letters as strokes) rendered with 4 x 4
supersampling for smooth edges. Only the standard library is used, so anyone can rebuild them:
    python3 tools/make_icons.py data/icons
"""

import math
import os
import struct
import sys
import zlib

SIZE = 24
SUB = 4  # samples per pixel side

INK = (40, 40, 48)
BLUE = (30, 80, 200)
GREEN = (30, 150, 60)
RED = (200, 40, 40)
BRONZE = (176, 120, 40)
GREY = (120, 120, 130)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def in_polygon(px, py, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            x = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < x:
                inside = not inside
    return inside


class Shape:
    def __init__(self, colour, test):
        self.colour = colour
        self.test = test


def polygon(colour, pts):
    return Shape(colour, lambda x, y: in_polygon(x, y, pts))


def circle(colour, cx, cy, r):
    return Shape(colour, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def ring(colour, cx, cy, r, width):
    return Shape(colour, lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2)


def rect(colour, x0, y0, x1, y1):
    return Shape(colour, lambda x, y: x0 <= x <= x1 and y0 <= y <= y1)


def strokes(colour, lines, width):
    """Polylines, each a list of points, drawn with round ends."""
    segs = []
    for line in lines:
        segs += [(line[i], line[i + 1]) for i in range(len(line) - 1)]
    half = width / 2

    def test(x, y):
        return any(seg_dist(x, y, a[0], a[1], b[0], b[1]) <= half for a, b in segs)

    return Shape(colour, test)


def arc(cx, cy, r, start_deg, end_deg, steps=24):
    return [(cx + r * math.cos(math.radians(start_deg + (end_deg - start_deg) * i / steps)),
             cy + r * math.sin(math.radians(start_deg + (end_deg - start_deg) * i / steps)))
            for i in range(steps + 1)]


# Letters as strokes in a box from (x, y) of width w and height h.
def letter(ch, x, y, w, h):
    def p(u, v):
        return (x + u * w, y + v * h)
    if ch == "B":
        return [[p(0, 0), p(0, 1)], [p(0, 0), p(0.6, 0)] + [p(0.6 + 0.3 * math.sin(math.pi * t / 8), 0.25 - 0.25 * math.cos(math.pi * t / 8)) for t in range(9)] + [p(0, 0.5)],
                [p(0, 0.5), p(0.65, 0.5)] + [p(0.65 + 0.35 * math.sin(math.pi * t / 8), 0.75 - 0.25 * math.cos(math.pi * t / 8)) for t in range(9)] + [p(0, 1)]]
    if ch == "S":
        pts = [p(0.5 + 0.5 * math.cos(math.radians(a)), 0.25 + 0.25 * math.sin(math.radians(a))) for a in range(-20, -270, -10)]
        pts += [p(0.5 + 0.5 * math.cos(math.radians(a)), 0.75 + 0.25 * math.sin(math.radians(a))) for a in range(-90, 170, 10)]
        return [pts]
    if ch == "X":
        return [[p(0, 0), p(1, 1)], [p(1, 0), p(0, 1)]]
    if ch == "Y":
        return [[p(0, 0), p(0.5, 0.5), p(1, 0)], [p(0.5, 0.5), p(0.5, 1)]]
    if ch == "P":
        return [[p(0, 1), p(0, 0), p(0.6, 0)] + [p(0.6 + 0.4 * math.sin(math.pi * t / 8), 0.27 - 0.27 * math.cos(math.pi * t / 8)) for t in range(9)] + [p(0, 0.54)]]
    if ch == "A":
        return [[p(0, 1), p(0.5, 0), p(1, 1)], [p(0.22, 0.6), p(0.78, 0.6)]]
    raise ValueError(ch)


def bell(colour, cx, top, width, height):
    """A bell's outline: crown, waist and flared lip."""
    hw = width / 2
    pts = [(cx - hw * 0.45, top + height * 0.12)]
    pts += arc(cx, top + height * 0.12, hw * 0.45, 180, 360, 10)[1:]
    pts += [(cx + hw * 0.55, top + height * 0.6), (cx + hw, top + height * 0.88),
            (cx + hw, top + height), (cx - hw, top + height), (cx - hw, top + height * 0.88),
            (cx - hw * 0.55, top + height * 0.6)]
    return polygon(colour, pts)


def bars(colour, values):
    shapes = []
    for i, v in enumerate(values):
        x = 3 + i * 4.5
        shapes.append(rect(colour, x, 21 - v, x + 3.2, 21))
    return shapes


ICONS = {
    "start": [bell(BRONZE, 12, 2, 18, 17), circle(INK, 12, 21, 2.2)],
    "auto_start": [bell(BRONZE, 10, 2, 15, 14), circle(INK, 10, 17.5, 1.8),
                   strokes(BLUE, letter("A", 15, 12, 7, 10), 2.0)],
    "go": [polygon(GREEN, [(6, 3), (20, 12), (6, 21)])],
    "back_to_start": [rect(INK, 4, 4, 6.5, 20), polygon(BLUE, [(20, 4), (8, 12), (20, 20)])],
    "rounds": [circle(c, 12 + 8 * math.cos(math.radians(a)), 12 + 8 * math.sin(math.radians(a)), 2.4)
               for c, a in zip([BRONZE] * 8, range(-90, 270, 45))],
    "stand": [rect(RED, 5, 5, 19, 19)],
    "pause": [rect(INK, 6, 4, 10, 20), rect(INK, 14, 4, 18, 20)],
    "stop_at_rounds": [ring(GREY, 12, 12, 9, 2.2), rect(RED, 8, 8, 16, 16)],
    "silence": [polygon(INK, [(3, 9), (7, 9), (12, 4), (12, 20), (7, 15), (3, 15)]),
                strokes(RED, [[(15, 8), (21, 16)], [(21, 8), (15, 16)]], 2.4)],
    "show_blue_line": [rect((230, 230, 238), 3, 2, 21, 22),
                       strokes(GREY, [[(5, y), (19, y)] for y in (5, 9, 13, 17, 21)], 0.8),
                       strokes(BLUE, [[(6, 3), (10, 7), (14, 11), (18, 15), (14, 19), (10, 22)]], 2.6)],
    "bob": [strokes(INK, letter("B", 7, 4, 10, 16), 2.6)],
    "single": [strokes(INK, letter("S", 7, 4, 10, 16), 2.6)],
    "call_x": [strokes(INK, letter("X", 6, 4, 12, 16), 2.6)],
    "call_y": [strokes(INK, letter("Y", 6, 4, 12, 16), 2.6)],
    "plain_lead": [strokes(INK, letter("P", 7, 4, 10, 16), 2.6)],
    "reset_connections": [strokes(BLUE, [arc(12, 12, 8, 200, 520)], 2.4),
                          polygon(BLUE, [(17, 2), (22, 8), (15, 9)]),
                          rect(INK, 9, 9, 15, 15)],
    "port_monitor": [rect(INK, 2, 3, 22, 18), rect((220, 240, 220), 4, 5, 20, 16),
                     strokes(GREEN, [[(6, y), (6 + w, y)] for y, w in ((7, 10), (10, 6), (13, 12))], 1.4),
                     rect(INK, 9, 18, 15, 21)],
    "review_striking": bars(GREEN, [8, 14, 18, 11]),
    "reset_striking_records": bars(GREY, [8, 14, 18, 11]) +
                              [strokes(RED, [[(5, 5), (19, 19)], [(19, 5), (5, 19)]], 2.6)],
}


# The program's picture, drawn on the toolbar's 24-unit grid and rendered larger: a bronze bell
# on a blue line rung down and back up behind it.
PROGRAM = [strokes(BLUE, [[(2, 3), (7, 9), (2, 15), (7, 21)], [(22, 3), (17, 9), (22, 15), (17, 21)]], 1.6),
           bell(BRONZE, 12, 2, 15, 17), circle(INK, 12, 20.5, 2.0)]
PROGRAM_SIZE = 128


def render(shapes, size=SIZE):
    scale = size / SIZE
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x = (px + (sx + 0.5) / SUB) / scale
                    y = (py + (sy + 0.5) / SUB) / scale
                    colour = None
                    for shape in shapes:  # the last shape drawn is on top
                        if shape.test(x, y):
                            colour = shape.colour
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                              round(255 * n / (SUB * SUB))])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    size = len(rows)
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/icons"
    os.makedirs(out, exist_ok=True)
    for name, shapes in ICONS.items():
        write_png(os.path.join(out, name + ".png"), render(shapes))
    write_png(os.path.join(out, "vesk.png"), render(PROGRAM, PROGRAM_SIZE))


if __name__ == "__main__":
    main()
