#!/usr/bin/env python3
"""Draws the program's own pictures into res/: the ribbon icons (32 x 32) and the About picture
(969 x 700). Plain Python, no imaging library: shapes are drawn at four times the size and averaged
down, then written as PNG with zlib. Run it again after changing a picture; the PNGs are committed."""
import math
import os
import struct
import sys
import zlib

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
S = 4  # supersampling


def write_png(path, width, height, rgba):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(rgba[y * width * 4:(y + 1) * width * 4])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Icon:
    """A 32 x 32 picture drawn in icon units (0..32) on a supersampled canvas."""

    def __init__(self, size=32):
        self.size = size
        self.n = size * S
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (self.n * self.n)

    def _blend(self, i, colour, cover):
        if cover <= 0:
            return
        r, g, b, a = self.px[i]
        cr, cg, cb = colour
        na = cover + a * (1 - cover)
        if na <= 0:
            return
        self.px[i] = ((cr * cover + r * a * (1 - cover)) / na, (cg * cover + g * a * (1 - cover)) / na,
                      (cb * cover + b * a * (1 - cover)) / na, na)

    def fill(self, inside, colour, box=(0, 0, 32, 32)):
        x0, y0, x1, y1 = [max(0, min(self.n, int(v * S))) for v in box]
        for y in range(y0, y1):
            for x in range(x0, x1):
                if inside((x + 0.5) / S, (y + 0.5) / S):
                    self._blend(y * self.n + x, colour, 1.0)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour, (x0, y0, x1 + 1, y1 + 1))

    def frame(self, x0, y0, x1, y1, colour, w=1.5):
        self.rect(x0, y0, x1, y0 + w, colour)
        self.rect(x0, y1 - w, x1, y1, colour)
        self.rect(x0, y0, x0 + w, y1, colour)
        self.rect(x1 - w, y0, x1, y1, colour)

    def circle(self, cx, cy, r, colour, ring=None):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return d <= r and (ring is None or d >= r - ring)
        self.fill(inside, colour, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def polygon(self, points, colour):
        def inside(x, y):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill(inside, colour, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))

    def line(self, points, colour, w=2.0):
        def dist(x, y, a, b):
            (ax, ay), (bx, by) = a, b
            dx, dy = bx - ax, by - ay
            t = 0 if dx == dy == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy)
        for a, b in zip(points, points[1:]):
            box = (min(a[0], b[0]) - w, min(a[1], b[1]) - w, max(a[0], b[0]) + w, max(a[1], b[1]) + w)
            self.fill(lambda x, y: dist(x, y, a, b) <= w / 2, colour, box)

    def curve(self, f, x0, x1, colour, w=2.0, steps=40):
        self.line([(x0 + (x1 - x0) * i / steps, f(x0 + (x1 - x0) * i / steps)) for i in range(steps + 1)], colour, w)

    def arrow(self, x0, y0, x1, y1, colour, w=2.5):
        self.line([(x0, y0), (x1, y1)], colour, w)
        a = math.atan2(y1 - y0, x1 - x0)
        h = 6
        self.polygon([(x1 + math.cos(a) * 2, y1 + math.sin(a) * 2),
                      (x1 - h * math.cos(a - 0.6), y1 - h * math.sin(a - 0.6)),
                      (x1 - h * math.cos(a + 0.6), y1 - h * math.sin(a + 0.6))], colour)

    def save(self, name):
        out = bytearray()
        for y in range(self.size):
            for x in range(self.size):
                r = g = b = a = 0.0
                for sy in range(S):
                    for sx in range(S):
                        pr, pg, pb, pa = self.px[(y * S + sy) * self.n + x * S + sx]
                        r += pr * pa
                        g += pg * pa
                        b += pb * pa
                        a += pa
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                out.extend([int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(a / (S * S) * 255 + 0.5)])
        write_png(os.path.join(RES, name + ".png"), self.size, self.size, out)


BLUE = (0.16, 0.38, 0.72)
LIGHT = (0.55, 0.72, 0.93)
RED = (0.82, 0.2, 0.18)
GREEN = (0.2, 0.6, 0.3)
ORANGE = (0.95, 0.6, 0.1)
GREY = (0.45, 0.47, 0.5)
PAPER = (0.97, 0.97, 0.95)
DARK = (0.2, 0.22, 0.26)
YELLOW = (0.98, 0.85, 0.3)


def pulse(x, c=16, w=4.5, top=7, base=25):
    return base - (base - top) * math.exp(-((x - c) / w) ** 2)


def page(ic, fold=True):
    ic.polygon([(7, 3), (21, 3), (26, 8), (26, 29), (7, 29)], PAPER)
    ic.line([(7, 3), (21, 3), (26, 8), (26, 29), (7, 29), (7, 3)], GREY, 1.2)


def disk(ic, colour=BLUE):
    ic.rect(5, 5, 27, 27, colour)
    ic.rect(9, 5, 23, 13, PAPER)
    ic.rect(10, 18, 22, 27, LIGHT)


def axes(ic):
    ic.line([(5, 4), (5, 27), (29, 27)], DARK, 1.5)


def memory(ic, sign=None, colour=GREEN):
    ic.rect(6, 8, 26, 24, colour)
    for x in (9, 13, 17, 21):
        ic.rect(x, 4, x + 1.5, 8, GREY)
        ic.rect(x, 24, x + 1.5, 28, GREY)
    if sign:
        sign(ic)


def grid(ic, cols, rows, colour=BLUE):
    ic.frame(4, 5, 28, 27, DARK, 1.5)
    for c in range(1, cols):
        x = 4 + 24 * c / cols
        ic.rect(x - 0.6, 5, x + 0.6, 27, DARK)
    for r in range(1, rows):
        y = 5 + 22 * r / rows
        ic.rect(4, y - 0.6, 28, y + 0.6, DARK)


def heatmap(ic, x0, y0, x1, y1):
    def colour(v):
        return (min(1, 2 * v), max(0, 1 - abs(2 * v - 1)), min(1, max(0, 1 - 2 * v)))
    for i in range(int(x0), int(x1)):
        for j in range(int(y0), int(y1)):
            v = math.exp(-((i - (x0 + x1) / 2) / (3 + (j - y0) * 0.4)) ** 2)
            ic.rect(i, j, i + 1, j + 1, colour(v))


def draw_icons():
    icons = {}

    def icon(name):
        def register(f):
            icons[name] = f
            return f
        return register

    @icon("new")
    def _(ic):
        page(ic)
        ic.circle(24, 24, 6, YELLOW)

    @icon("open")
    def _(ic):
        ic.polygon([(3, 9), (12, 9), (14, 12), (27, 12), (27, 27), (3, 27)], ORANGE)
        ic.polygon([(6, 16), (30, 16), (26, 27), (3, 27)], YELLOW)

    @icon("save")
    def _(ic):
        disk(ic)

    @icon("saveas")
    def _(ic):
        disk(ic)
        ic.line([(18, 28), (29, 17)], ORANGE, 3)

    @icon("recent")
    def _(ic):
        ic.circle(16, 16, 12, PAPER)
        ic.circle(16, 16, 12, BLUE, ring=2)
        ic.line([(16, 8), (16, 16), (22, 19)], DARK, 2)

    @icon("info")
    def _(ic):
        ic.circle(16, 16, 13, BLUE)
        ic.circle(16, 9, 2, PAPER)
        ic.rect(14, 13, 18, 24, PAPER)

    @icon("param-load")
    def _(ic):
        page(ic)
        for y in (10, 15, 20):
            ic.rect(10, y, 23, y + 1.5, GREY)
        ic.arrow(30, 24, 18, 24, GREEN)

    @icon("param-save")
    def _(ic):
        page(ic)
        for y in (10, 15, 20):
            ic.rect(10, y, 23, y + 1.5, GREY)
        ic.arrow(16, 24, 30, 24, BLUE)

    @icon("import-spectrum")
    def _(ic):
        axes(ic)
        ic.curve(lambda x: pulse(x, 18, 3, 8, 26) - 4 * math.exp(-((x - 11) / 2) ** 2), 6, 29, RED, 2)

    @icon("import-pulse")
    def _(ic):
        axes(ic)
        ic.curve(lambda x: pulse(x, 17, 4, 6, 26), 6, 29, BLUE, 2)

    @icon("print")
    def _(ic):
        ic.rect(9, 4, 23, 12, PAPER)
        ic.rect(4, 12, 28, 23, GREY)
        ic.rect(9, 19, 23, 29, PAPER)

    @icon("exit")
    def _(ic):
        ic.rect(5, 4, 18, 28, GREY)
        ic.arrow(13, 16, 29, 16, RED)

    @icon("field")
    def _(ic):
        ic.curve(lambda x: pulse(x, 16, 4, 5, 26), 2, 30, BLUE, 2.5)
        ic.curve(lambda x: 26 - 19 * math.exp(-((x - 16) / 4) ** 2) * (0.5 + 0.5 * math.cos((x - 16) * 1.6)), 2, 30,
                 LIGHT, 1.2, 80)

    @icon("energy")
    def _(ic):
        ic.curve(lambda x: pulse(x, 14, 4, 12, 27), 2, 28, BLUE, 2)
        ic.arrow(25, 22, 25, 4, ORANGE)

    @icon("noise")
    def _(ic):
        ic.line([(3 + i, 16 + 8 * math.sin(i * 7.3) * math.cos(i * 2.1)) for i in range(0, 27, 2)], GREY, 1.5)
        ic.curve(lambda x: pulse(x, 16, 5, 6, 26), 3, 29, BLUE, 2)

    @icon("undo")
    def _(ic):
        ic.line([(26, 24)] + [(16 + 9 * math.cos(a / 10), 16 - 9 * math.sin(a / 10)) for a in range(-15, 32)], BLUE, 3)
        ic.polygon([(2, 16), (12, 12), (10, 22)], BLUE)

    @icon("redo")
    def _(ic):
        ic.line([(6, 24)] + [(16 - 9 * math.cos(a / 10), 16 - 9 * math.sin(a / 10)) for a in range(-15, 32)], BLUE, 3)
        ic.polygon([(30, 16), (20, 12), (22, 22)], BLUE)

    @icon("copy")
    def _(ic):
        ic.rect(4, 4, 19, 22, GREY)
        ic.rect(5.5, 5.5, 17.5, 20.5, PAPER)
        ic.rect(12, 10, 28, 29, GREY)
        ic.rect(13.5, 11.5, 26.5, 27.5, PAPER)
        for y in (15, 19, 23):
            ic.rect(16, y, 24, y + 1.2, LIGHT)

    @icon("t0")
    def _(ic):
        axes(ic)
        ic.rect(15, 4, 16.5, 27, RED)
        ic.curve(lambda x: pulse(x, 16, 4, 8, 27), 6, 29, BLUE, 2)

    @icon("scramble")
    def _(ic):
        ic.line([(3 + i, 16 + 9 * math.sin(i * 1.9 + math.sin(i * 0.7) * 3)) for i in range(0, 27)], ORANGE, 1.8)

    @icon("start")
    def _(ic):
        ic.circle(16, 16, 13, GREEN)
        ic.polygon([(12, 9), (24, 16), (12, 23)], PAPER)

    @icon("pvar")
    def _(ic):
        axes(ic)
        for i, x in enumerate((9, 14, 19, 24)):
            ic.circle(x, 22 - i * 4, 2.2, ORANGE)
        ic.line([(9, 22), (24, 10)], BLUE, 1.2)

    @icon("results")
    def _(ic):
        axes(ic)
        ic.rect(8, 17, 12, 26, GREEN)
        ic.rect(14, 11, 18, 26, GREEN)
        ic.rect(20, 7, 24, 26, GREEN)

    @icon("plotter")
    def _(ic):
        axes(ic)
        ic.curve(lambda x: 22 - 12 * (1 - math.exp(-(x - 6) / 6)), 6, 29, RED, 2)
        ic.curve(lambda x: 12 + 6 * math.sin((x - 6) / 3), 6, 29, BLUE, 2)

    @icon("compress")
    def _(ic):
        ic.curve(lambda x: pulse(x, 16, 2.5, 4, 26), 4, 28, BLUE, 2.2)
        ic.arrow(2, 24, 10, 24, ORANGE, 2)
        ic.arrow(30, 24, 22, 24, ORANGE, 2)

    @icon("mem-set")
    def _(ic):
        memory(ic, lambda c: c.arrow(16, 2, 16, 18, ORANGE, 3))

    @icon("mem-recall")
    def _(ic):
        memory(ic, lambda c: c.arrow(16, 18, 16, 2, ORANGE, 3))

    @icon("mem-swap")
    def _(ic):
        memory(ic, lambda c: (c.arrow(8, 13, 24, 13, PAPER, 2), c.arrow(24, 19, 8, 19, PAPER, 2)))

    @icon("mem-clear")
    def _(ic):
        memory(ic, lambda c: (c.line([(10, 10), (22, 22)], RED, 3), c.line([(22, 10), (10, 22)], RED, 3)))

    @icon("mem-plus")
    def _(ic):
        memory(ic, lambda c: (c.rect(10, 15, 22, 17.5, PAPER), c.rect(14.8, 11, 17.3, 21.5, PAPER)))

    @icon("mem-minus")
    def _(ic):
        memory(ic, lambda c: c.rect(10, 15, 22, 17.5, PAPER))

    @icon("double")
    def _(ic):
        ic.frame(10, 8, 22, 24, BLUE)
        ic.arrow(9, 16, 1, 16, ORANGE, 2)
        ic.arrow(23, 16, 31, 16, ORANGE, 2)

    @icon("half")
    def _(ic):
        ic.frame(10, 8, 22, 24, BLUE)
        ic.arrow(1, 16, 9, 16, ORANGE, 2)
        ic.arrow(31, 16, 23, 16, ORANGE, 2)

    @icon("zero")
    def _(ic):
        ic.circle(16, 16, 11, DARK, ring=3.5)

    @icon("zero-outside")
    def _(ic):
        ic.rect(3, 22, 10, 24, DARK)
        ic.rect(22, 22, 29, 24, DARK)
        ic.curve(lambda x: pulse(x, 16, 3, 6, 23), 10, 22, BLUE, 2)
        ic.rect(10, 4, 11, 28, RED)
        ic.rect(21, 4, 22, 28, RED)

    @icon("zero-imag")
    def _(ic):
        ic.curve(lambda x: 16 - 9 * math.sin((x - 4) / 3.5), 4, 28, LIGHT, 1.2)
        ic.rect(4, 15, 28, 17, BLUE)
        ic.circle(25, 7, 4, RED)

    @icon("zero-real")
    def _(ic):
        ic.curve(lambda x: 16 - 9 * math.cos((x - 4) / 3.5), 4, 28, LIGHT, 1.2)
        ic.rect(4, 15, 28, 17, BLUE)
        ic.circle(7, 7, 4, GREEN)

    @icon("zero-phase")
    def _(ic):
        ic.curve(lambda x: pulse(x, 16, 4, 6, 26), 3, 29, BLUE, 2)
        ic.rect(3, 10, 29, 11.5, ORANGE)

    @icon("broadening")
    def _(ic):
        ic.curve(lambda x: pulse(x, 16, 2.5, 5, 26), 3, 29, LIGHT, 1.5)
        ic.curve(lambda x: pulse(x, 16, 6, 13, 26), 3, 29, BLUE, 2)

    @icon("shift")
    def _(ic):
        ic.curve(lambda x: pulse(x, 11, 3, 8, 27), 2, 22, LIGHT, 1.5)
        ic.curve(lambda x: pulse(x, 20, 3, 8, 27), 10, 30, BLUE, 2)
        ic.arrow(9, 5, 23, 5, ORANGE, 2)

    @icon("slice")
    def _(ic):
        heatmap(ic, 4, 4, 28, 28)
        ic.rect(4, 15, 28, 17, PAPER)

    @icon("movie")
    def _(ic):
        ic.rect(3, 7, 29, 25, DARK)
        for x in range(5, 28, 5):
            ic.rect(x, 8.5, x + 2, 10.5, PAPER)
            ic.rect(x, 21.5, x + 2, 23.5, PAPER)
        ic.polygon([(13, 12), (20, 16), (13, 20)], YELLOW)

    @icon("matrix")
    def _(ic):
        grid(ic, 4, 4)

    @icon("python")
    def _(ic):
        ic.rect(6, 5, 20, 17, BLUE)
        ic.rect(12, 15, 26, 27, YELLOW)
        ic.circle(10, 8.5, 1.5, PAPER)
        ic.circle(22, 23.5, 1.5, DARK)

    @icon("average")
    def _(ic):
        for shift, colour in ((-3, LIGHT), (3, LIGHT), (0, BLUE)):
            ic.curve(lambda x, s=shift: pulse(x, 16 + s, 4, 7, 26), 3, 29, colour, 2 if shift == 0 else 1.2)

    @icon("minmax")
    def _(ic):
        ic.curve(lambda x: pulse(x, 16, 4, 5, 26), 3, 29, BLUE, 2)
        ic.rect(3, 4, 29, 5.2, RED)
        ic.rect(3, 26, 29, 27.2, GREEN)

    @icon("coherence")
    def _(ic):
        axes(ic)
        ic.curve(lambda x: 7 + 18 * (1 - math.exp(-((x - 17) / 5) ** 2)) * 0.5 + 9 * (1 - math.exp(-((x - 17) / 5) ** 2)),
                 6, 29, GREEN, 2)

    @icon("rf")
    def _(ic):
        axes(ic)
        for x in range(8, 28, 4):
            ic.rect(x, 6 + abs(x - 17) * 1.2, x + 1.5, 27, RED)

    @icon("spectrum-z")
    def _(ic):
        heatmap(ic, 4, 4, 28, 28)

    @icon("measure")
    def _(ic):
        ic.rect(4, 12, 28, 21, YELLOW)
        for i, x in enumerate(range(6, 27, 3)):
            ic.rect(x, 12, x + 1, 16 if i % 2 else 18, DARK)

    @icon("loop")
    def _(ic):
        ic.circle(16, 16, 11, BLUE, ring=3)
        ic.polygon([(27, 10), (30, 19), (22, 17)], BLUE)
        ic.circle(16, 5, 3, ORANGE)

    @icon("element")
    def _(ic):
        ic.rect(4, 12, 28, 20, LIGHT)
        ic.frame(4, 12, 28, 20, BLUE, 1.5)
        ic.curve(lambda x: 16 + 3 * math.sin(x), 6, 26, BLUE, 1.2)

    @icon("view-single")
    def _(ic):
        grid(ic, 1, 1)

    @icon("view-top")
    def _(ic):
        grid(ic, 1, 2)

    @icon("view-side")
    def _(ic):
        grid(ic, 2, 1)

    @icon("view-four")
    def _(ic):
        grid(ic, 2, 2)

    @icon("text-options")
    def _(ic):
        ic.rect(4, 5, 28, 27, PAPER)
        ic.frame(4, 5, 28, 27, GREY, 1.2)
        for y in (9, 14, 19):
            ic.rect(7, y, 25, y + 2, DARK)

    @icon("setup")
    def _(ic):
        ic.circle(16, 16, 10, GREY)
        for k in range(8):
            a = k * math.pi / 4
            ic.circle(16 + 11 * math.cos(a), 16 + 11 * math.sin(a), 3, GREY)
        ic.circle(16, 16, 4, PAPER)

    @icon("checkbox")
    def _(ic):
        ic.rect(6, 6, 26, 26, PAPER)
        ic.frame(6, 6, 26, 26, BLUE, 2.5)
        ic.line([(10, 16), (15, 21), (23, 10)], GREEN, 3.5)

    @icon("homepage")
    def _(ic):
        ic.circle(16, 16, 13, BLUE)
        ic.circle(16, 16, 13, LIGHT, ring=1.5)
        ic.rect(3, 15, 29, 17, LIGHT)
        ic.rect(15, 3, 17, 29, LIGHT)
        ic.arrow(20, 26, 29, 8, ORANGE, 3)

    only = set(sys.argv[1:])
    for name, draw in icons.items():
        if only and name not in only:
            continue
        ic = Icon()
        draw(ic)
        ic.save(name)


def draw_about():
    """A propagation map of a pulse that breaks up and recombines, on a dark gradient."""
    width, height = 969, 700
    out = bytearray(width * height * 4)

    def palette(v):
        stops = [(0.0, (12, 16, 40)), (0.3, (40, 60, 160)), (0.55, (30, 170, 200)), (0.8, (250, 210, 80)),
                 (1.0, (255, 255, 240))]
        for (a, ca), (b, cb) in zip(stops, stops[1:]):
            if v <= b:
                t = (v - a) / (b - a)
                return [int(ca[i] + (cb[i] - ca[i]) * t) for i in range(3)]
        return list(stops[-1][1])

    for y in range(height):
        z = y / height * 2 * math.pi
        for x in range(width):
            t = (x - width / 2) / 60.0
            # a higher-order soliton: the pulse narrows, splits and comes back once per period
            w = 1.0 + 0.8 * math.cos(z)
            split = 1.6 * abs(math.sin(z))
            amp = (math.exp(-((t - split) / w) ** 2) + math.exp(-((t + split) / w) ** 2)) / (1 + 0.6 * abs(math.sin(z)))
            v = max(0.0, min(1.0, 0.85 * amp + 0.05 * (1 - y / height)))
            r, g, b = palette(v)
            i = (y * width + x) * 4
            out[i:i + 4] = bytes((r, g, b, 255))
    write_png(os.path.join(RES, "about.png"), width, height, out)


if __name__ == "__main__":
    draw_icons()
    if len(sys.argv) == 1:
        draw_about()
