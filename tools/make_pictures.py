#!/usr/bin/python3
"""Draws the picture sets of the install tree under Bells/Pictures/ with Cairo, and writes them
as 8-bit Windows bitmaps (40-byte header, 256-colour table) with Pillow. Deterministic: the same
recipe always gives the same files.

    tools/make_pictures.py [install tree folder, default data] [--preview folder]

Bell sets are seen along the bell's axle: the bell hangs from its headstock inside the wheel,
the rope runs round the wheel's rim and drops to the ringer below, the sally on it. A whole
pull swings the bell a little more than a full turn, from mouth up leaning one way (set at
handstroke, the sally down in the ringer's hands: "d") to mouth up leaning the other way (set at
backstroke, the sally pulled up: "u"); the swing frames run between the two, slowly near the
balance and fast through the bottom. The off picture is the bell down, mouth down, the rope
hanging still. Right-hand pictures are the left-hand ones mirrored (the rope drops the other
side).

The moving ringers are ringers seen from the middle of the chamber, one folder each: at
handstroke holding the sally, at backstroke holding the tail end above the head, the frames
between them pulling the sally down, letting it fly up and reaching for the tail end.

Needs python3-cairo and python3-pil (Debian packages).
"""

import math
import os
import sys

import cairo
from PIL import Image

SIZE = 256  # bell pictures are SIZE x SIZE; ringers RINGER_W x SIZE
RINGER_W = 112
BELL_FRAMES = 10
# How far past mouth-up a bell rests against its stay, in degrees from mouth down.
LEAN = 192
RINGER_FRAMES = 14

# Params.txt: (kept for the screen options, strike point %, settle frames).
BELL_PARAMS = (0, 75, 1)
RINGER_PARAMS = (0, 70, 5)


def rgb(hexcode):
    return tuple(int(hexcode[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def ease(u):
    """Slow near the balance, fast through the bottom."""
    return (1 - math.cos(math.pi * u)) / 2


# ---------------------------------------------------------------- bells

class BellStyle:
    def __init__(self, name, bronze, bronze_dark, stripes, wheel, frame, two_sided, frames):
        self.name = name
        self.bronze = bronze
        self.bronze_dark = bronze_dark
        self.stripes = stripes  # colours of the sally's bands, top to bottom, repeated
        self.wheel = wheel
        self.frame = frame
        self.two_sided = two_sided
        self.frames = frames


def sally(ctx, x, top, length, width, stripes):
    """A woollen sally: bands of colour on a fat rope, rounded at both ends."""
    ctx.save()
    r = width / 2
    ctx.new_path()
    ctx.arc(x, top + r, r, math.pi, 2 * math.pi)
    ctx.arc(x, top + length - r, r, 0, math.pi)
    ctx.close_path()
    ctx.clip_preserve()
    band = length / (len(stripes) * 3)
    y = top
    i = 0
    while y < top + length:
        ctx.set_source_rgb(*rgb(stripes[i % len(stripes)]))
        # Slanted bands, as the wool is wound.
        ctx.move_to(x - r - 2, y + 3)
        ctx.line_to(x + r + 2, y - 3)
        ctx.line_to(x + r + 2, y - 3 + band)
        ctx.line_to(x - r - 2, y + 3 + band)
        ctx.close_path()
        ctx.fill()
        y += band
        i += 1
    ctx.reset_clip()
    ctx.set_source_rgb(0.15, 0.1, 0.1)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.restore()


def rope_line(ctx, points, width=4.0):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgb(0.45, 0.36, 0.22)
    ctx.set_line_width(width + 2)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("#d9c49a"))
    ctx.set_line_width(width)
    ctx.stroke()


def bell_body(ctx, style):
    """The bell in its own coordinates: crown at the origin, mouth down along +y."""
    # Headstock above the crown (towards the axle), with the stay standing out of it.
    ctx.set_source_rgb(*rgb("#4a3020"))
    ctx.rectangle(-34, -30, 68, 22)
    ctx.fill()
    ctx.set_source_rgb(*rgb("#6b4a30"))
    ctx.rectangle(-3, -64, 6, 36)  # the stay
    ctx.fill()
    # The bell: shoulder, waist and a flared lip.
    ctx.new_path()
    ctx.move_to(-24, -8)
    ctx.curve_to(-40, -8, -36, 22, -38, 38)
    ctx.curve_to(-40, 52, -52, 60, -56, 72)
    ctx.line_to(56, 72)
    ctx.curve_to(52, 60, 40, 52, 38, 38)
    ctx.curve_to(36, 22, 40, -8, 24, -8)
    ctx.close_path()
    grad = cairo.LinearGradient(-56, 0, 56, 0)
    grad.add_color_stop_rgb(0, *rgb(style.bronze_dark))
    grad.add_color_stop_rgb(0.35, *rgb(style.bronze))
    grad.add_color_stop_rgb(0.55, *rgb("#f4dc9a"))
    grad.add_color_stop_rgb(1, *rgb(style.bronze_dark))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.25, 0.17, 0.05)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # The sound bow and the mouth.
    ctx.set_source_rgb(*rgb(style.bronze_dark))
    ctx.rectangle(-54, 64, 108, 4)
    ctx.fill()
    ctx.save()
    ctx.translate(0, 72)
    ctx.scale(1, 0.16)
    ctx.arc(0, 0, 56, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(0.18, 0.12, 0.04)
    ctx.fill()
    # The clapper's ball, just inside the mouth.
    ctx.arc(0, 64, 8, 0, 2 * math.pi)
    ctx.set_source_rgb(0.2, 0.2, 0.22)
    ctx.fill()


def draw_bell(angle, style, still=False):
    """One bell picture, left-hand: the rope drops on the left of the wheel. angle is the
    bell's turn in degrees, 0 mouth down, positive turning the bell's mouth to the right."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, SIZE, SIZE)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    cx, cy = SIZE / 2, SIZE / 2 - 6
    R = 104  # wheel radius
    # The bell frame: two oak timbers meeting under the bearing.
    ctx.set_source_rgb(*rgb(style.frame))
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 18, cy)
        ctx.line_to(cx + sx * 120, SIZE)
        ctx.line_to(cx + sx * 96, SIZE)
        ctx.line_to(cx + sx * 4, cy + 10)
        ctx.close_path()
        ctx.fill()
    theta = math.radians(angle)
    # The wheel: rim, groove and spokes, turning with the bell.
    ctx.set_source_rgb(*rgb(style.wheel))
    ctx.set_line_width(9)
    ctx.arc(cx, cy, R, 0, 2 * math.pi)
    ctx.stroke()
    ctx.set_source_rgb(0.2, 0.12, 0.06)
    ctx.set_line_width(1.5)
    ctx.arc(cx, cy, R - 5, 0, 2 * math.pi)
    ctx.stroke()
    ctx.set_source_rgb(*rgb(style.wheel))
    ctx.set_line_width(6)
    for k in range(4):
        a = theta + math.pi / 4 + k * math.pi / 2
        ctx.move_to(cx + 20 * math.sin(a), cy + 20 * math.cos(a))
        ctx.line_to(cx + (R - 4) * math.sin(a), cy + (R - 4) * math.cos(a))
        ctx.stroke()
    # The rope leaves the rim on the left and drops straight down. How far the sally hangs
    # follows the turn of the wheel: low when set at handstroke, drawn up at backstroke.
    drop_x = cx - R - 1
    rope_on_rim = max(0.0, min(1.0, (angle + LEAN) / (2 * LEAN)))  # 1 at handstroke, 0 at backstroke
    garter = -math.pi / 2 + theta + (0.4 if still else 0)
    a0 = math.pi  # the leaving point, on the left
    # The rope in the groove, from the leaving point round to the garter hole.
    ctx.set_source_rgb(*rgb("#d9c49a"))
    ctx.set_line_width(3.5)
    sweep = (garter - a0) % (2 * math.pi)
    steps = 24
    pts = []
    for i in range(steps + 1):
        a = a0 + sweep * i / steps
        pts.append((cx + R * math.cos(a), cy + R * math.sin(a)))
    rope_line(ctx, pts, 3.0)
    if still:
        sally_top = cy + 40
    else:
        sally_top = cy + 4 + 58 * rope_on_rim
    rope_line(ctx, [(drop_x, cy), (drop_x, SIZE + 4)])
    sally(ctx, drop_x + 1, sally_top, 66, 19, style.stripes)
    # The bell over the wheel.
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-theta)
    ctx.translate(0, 24)
    bell_body(ctx, style)
    ctx.restore()
    # The gudgeon on its bearing.
    ctx.arc(cx, cy, 7, 0, 2 * math.pi)
    ctx.set_source_rgb(0.3, 0.3, 0.32)
    ctx.fill()
    return surface


# ---------------------------------------------------------------- ringers

class Ringer:
    def __init__(self, folder, top, bottom, skin, hair, hair_style, skirt=False, glasses=False):
        self.folder = folder
        self.top = top
        self.bottom = bottom
        self.skin = skin
        self.hair = hair
        self.hair_style = hair_style
        self.skirt = skirt
        self.glasses = glasses


RINGER_STRIPES = ["#c8102e", "#ffffff", "#1f3a93"]


def limb(ctx, a, b, c, width, colour):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.line_to(*c)
    ctx.set_source_rgb(*rgb(colour))
    ctx.set_line_width(width)
    ctx.stroke()


def elbow(shoulder, hand, length, outward):
    """Where the elbow of an arm of two parts of `length` lies, bent outwards."""
    dx, dy = hand[0] - shoulder[0], hand[1] - shoulder[1]
    d = math.hypot(dx, dy)
    d = min(d, 2 * length - 0.01)
    h = math.sqrt(max(0.0, length * length - d * d / 4))
    mx, my = shoulder[0] + dx / 2, shoulder[1] + dy / 2
    nx, ny = -dy / (d or 1), dx / (d or 1)
    if nx * outward < 0:
        nx, ny = -nx, -ny
    return (mx + nx * h, my + ny * h)


def wall(ctx):
    # Limewashed wall, an oak dado rail and panelling, a carpeted floor.
    ctx.set_source_rgb(*rgb("#efe6d2"))
    ctx.paint()
    ctx.set_source_rgb(*rgb("#8a6a45"))
    ctx.rectangle(0, 150, RINGER_W, 86)
    ctx.fill()
    ctx.set_source_rgb(*rgb("#6e5233"))
    ctx.rectangle(0, 146, RINGER_W, 6)
    ctx.fill()
    for x in (0, RINGER_W / 2):
        ctx.rectangle(x + 0.5, 152, 1.5, 84)
        ctx.fill()
    ctx.set_source_rgb(*rgb("#7a2630"))
    ctx.rectangle(0, 236, RINGER_W, 20)
    ctx.fill()


def draw_ringer(ringer, u, pose):
    """pose: 'swing' with u from 0 (handstroke) to 1 (backstroke), or 'off'."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, RINGER_W, SIZE)
    ctx = cairo.Context(surface)
    wall(ctx)
    x = RINGER_W / 2
    rope_x = x + 4
    # Where the rope is: the sally's top, and the tail end 100 below it; where the hands are.
    if pose == "off":
        sally_top = 96
        hands = None
    else:
        if u <= 0.25:
            sally_top = 92 + 40 * ease(u / 0.25)
        else:
            sally_top = 132 - 200 * ease((u - 0.25) / 0.75)
        if u <= 0.25:
            hy = 108 + 40 * ease(u / 0.25)
        else:
            hy = 148 - 110 * ease((u - 0.25) / 0.75)
        hands = hy
    tail_top = sally_top + 100
    # Legs and feet.
    legs = ringer.bottom
    if ringer.skirt:
        ctx.set_source_rgb(*rgb(ringer.skin))
        for sx in (-1, 1):
            ctx.rectangle(x + sx * 9 - 4, 200, 8, 38)
            ctx.fill()
        ctx.set_source_rgb(*rgb(legs))
        ctx.move_to(x - 18, 160)
        ctx.line_to(x + 18, 160)
        ctx.line_to(x + 26, 206)
        ctx.line_to(x - 26, 206)
        ctx.close_path()
        ctx.fill()
    else:
        for sx in (-1, 1):
            ctx.set_source_rgb(*rgb(legs))
            ctx.rectangle(x + sx * 9 - 7, 160, 14, 78)
            ctx.fill()
    ctx.set_source_rgb(0.12, 0.1, 0.1)
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(x + sx * 11, 240)
        ctx.scale(1.6, 1)
        ctx.arc(0, 0, 6, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
    # Body.
    ctx.set_source_rgb(*rgb(ringer.top))
    ctx.move_to(x - 22, 100)
    ctx.curve_to(x - 26, 130, x - 22, 150, x - 20, 166)
    ctx.line_to(x + 20, 166)
    ctx.curve_to(x + 22, 150, x + 26, 130, x + 22, 100)
    ctx.curve_to(x + 12, 94, x - 12, 94, x - 22, 100)
    ctx.fill()
    # Neck and head.
    ctx.set_source_rgb(*rgb(ringer.skin))
    ctx.rectangle(x - 5, 84, 10, 14)
    ctx.fill()
    ctx.arc(x, 72, 15, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(*rgb(ringer.hair))
    if ringer.hair_style == "short":
        ctx.arc(x, 69, 15.5, math.pi * 1.02, math.pi * 1.98)
        ctx.fill()
    elif ringer.hair_style == "long":
        ctx.arc(x, 69, 16.5, math.pi * 0.95, math.pi * 2.05)
        ctx.fill()
        ctx.rectangle(x - 17, 66, 7, 34)
        ctx.rectangle(x + 10, 66, 7, 34)
        ctx.fill()
    elif ringer.hair_style == "bald":
        ctx.arc(x - 14, 72, 4, 0, 2 * math.pi)
        ctx.arc(x + 14, 72, 4, 0, 2 * math.pi)
        ctx.fill()
    elif ringer.hair_style == "curly":
        for k in range(9):
            a = math.pi + k * math.pi / 8
            ctx.arc(x + 14 * math.cos(a), 68 + 12 * math.sin(a), 6, 0, 2 * math.pi)
            ctx.fill()
    # Eyes looking up at the rope, and glasses.
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    for sx in (-1, 1):
        ctx.arc(x + sx * 5.5, 71, 1.8, 0, 2 * math.pi)
        ctx.fill()
    if ringer.glasses:
        ctx.set_line_width(1.2)
        for sx in (-1, 1):
            ctx.arc(x + sx * 5.5, 72, 4, 0, 2 * math.pi)
            ctx.stroke()
    ctx.set_source_rgb(0.55, 0.2, 0.2)
    ctx.set_line_width(1.5)
    ctx.arc(x, 78, 4, 0.2 * math.pi, 0.8 * math.pi)
    ctx.stroke()
    # The rope from the ceiling: the sally, then the tail end.
    rope_line(ctx, [(rope_x, -4), (rope_x, tail_top + 18)])
    # The tail end, doubled back on itself.
    ctx.move_to(rope_x, tail_top + 18)
    ctx.curve_to(rope_x, tail_top + 30, rope_x - 6, tail_top + 30, rope_x - 6, tail_top + 16)
    ctx.line_to(rope_x - 6, tail_top)
    ctx.set_source_rgb(*rgb("#d9c49a"))
    ctx.set_line_width(4)
    ctx.stroke()
    sally(ctx, rope_x, sally_top, 56, 14, RINGER_STRIPES)
    # Arms: to the sides at rest, else both hands on the rope.
    sleeve = ringer.top
    for sx in (-1, 1):
        shoulder = (x + sx * 19, 104)
        if hands is None:
            hand = (x + sx * 26, 158)
        else:
            hand = (rope_x + sx * 3, hands + (6 if sx > 0 else 0))
        e = elbow(shoulder, hand, 32, sx)
        limb(ctx, shoulder, e, hand, 10, sleeve)
        ctx.set_source_rgb(*rgb(ringer.skin))
        ctx.arc(hand[0], hand[1], 5.5, 0, 2 * math.pi)
        ctx.fill()
    return surface


RINGERS = [
    Ringer("Ringer 1", "#b22222", "#2b2b3a", "#f1c9a5", "#6b4423", "short"),
    Ringer("Ringer 2", "#2f5fa8", "#6a6a6a", "#e8bd98", "#b8b8b8", "bald", glasses=True),
    Ringer("Ringer 3", "#2e7d4f", "#3b2f5a", "#f3d2b3", "#e0c060", "long", skirt=True),
    Ringer("Ringer 4", "#6a3d8f", "#34507a", "#8d5a3b", "#1c1410", "curly"),
]


# ---------------------------------------------------------------- output

def to_bmp(surface, path):
    w, h = surface.get_width(), surface.get_height()
    image = Image.frombuffer("RGBX", (w, h), bytes(surface.get_data()), "raw", "BGRX",
                             surface.get_stride(), 1).convert("RGB")
    image = image.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    image.save(path, format="BMP")
    return image


def write_params(folder, params):
    with open(os.path.join(folder, "Params.txt"), "w", newline="") as f:
        f.write("%d %d %d\r\n" % params)


def make_bell_set(root, style, preview):
    folder = os.path.join(root, "Bells", "Pictures", style.name)
    os.makedirs(folder, exist_ok=True)
    pictures = {"dl_256": draw_bell(LEAN, style), "ul_256": draw_bell(-LEAN, style),
                "offl_256": draw_bell(0, style, still=True)}
    for f in range(style.frames):
        u = (f + 1) / (style.frames + 1)
        pictures["%02dl_256" % (f + 1)] = draw_bell(LEAN - 2 * LEAN * ease(u), style)
    for name, surface in list(pictures.items()):
        image = to_bmp(surface, os.path.join(folder, "bell_%s.bmp" % name))
        if style.two_sided:
            mirrored = image.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
            mirrored.save(os.path.join(folder, "bell_%s.bmp" % name.replace("l_256", "r_256")),
                          format="BMP")
        if preview:
            image.convert("RGB").save(os.path.join(preview, "%s-%s.png" % (style.name, name)))
    write_params(folder, BELL_PARAMS)


def make_ringers(root, preview):
    folder = os.path.join(root, "Bells", "Pictures", "Moving Ringers")
    for ringer in RINGERS:
        sub = os.path.join(folder, ringer.folder)
        os.makedirs(sub, exist_ok=True)
        pictures = {"hand": draw_ringer(ringer, 0, "swing"), "back": draw_ringer(ringer, 1, "swing"),
                    "off": draw_ringer(ringer, 0, "off")}
        for f in range(RINGER_FRAMES):
            pictures["%02d" % (f + 1)] = draw_ringer(ringer, (f + 1) / (RINGER_FRAMES + 1), "swing")
        for name, surface in pictures.items():
            image = to_bmp(surface, os.path.join(sub, "bell_%s.bmp" % name))
            if preview:
                image.convert("RGB").save(os.path.join(preview, "%s-%s.png" % (ringer.folder, name)))
    write_params(folder, RINGER_PARAMS)


BELL_SETS = [
    BellStyle("Red white and blue sallies", "#c8962e", "#7a5614",
              ["#c8102e", "#ffffff", "#1f3a93"], "#8b5a2b", "#cdb89a", True, BELL_FRAMES),
    BellStyle("Green and gold sallies", "#b08a3e", "#5e4416",
              ["#1d6b3a", "#e8c547"], "#6b4a2b", "#b9c4b0", False, 6),
]


def main():
    args = [a for a in sys.argv[1:]]
    preview = None
    if "--preview" in args:
        i = args.index("--preview")
        preview = args[i + 1]
        del args[i:i + 2]
        os.makedirs(preview, exist_ok=True)
    root = args[0] if args else "data"
    for style in BELL_SETS:
        make_bell_set(root, style, preview)
    make_ringers(root, preview)


if __name__ == "__main__":
    main()
