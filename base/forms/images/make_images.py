#!/usr/bin/env python3
"""Draws the shared pictures of the base library and writes them as PNG strips.

Every picture is built from a few polygons on a design grid and rendered with
anti-aliasing once at a large size, then box-filtered down to each strip size.
Run from this folder: python3 make_images.py
"""
import math
import struct
import zlib

# ---- PNG writing ----------------------------------------------------------

def write_png(path, width, height, pixels):
    """pixels: bytearray of RGBA rows."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))

# ---- Rendering ------------------------------------------------------------

class Canvas:
    """Premultiplied RGBA floats, w x h pixels; drawing in design units."""

    def __init__(self, w, h, unit):
        self.w, self.h, self.unit = w, h, unit
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, polys, color, subrows=3):
        """Fills polygons (non-zero winding) with color (r, g, b[, a]) 0..255."""
        r, g, b = color[0] / 255, color[1] / 255, color[2] / 255
        a = (color[3] / 255) if len(color) > 3 else 1.0
        u = self.unit
        edges = []
        for poly in polys:
            n = len(poly)
            for i in range(n):
                x0, y0 = poly[i][0] * u, poly[i][1] * u
                x1, y1 = poly[(i + 1) % n][0] * u, poly[(i + 1) % n][1] * u
                if y0 == y1:
                    continue
                d = 1 if y1 > y0 else -1
                if y0 > y1:
                    x0, y0, x1, y1 = x1, y1, x0, y0
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
        if not edges:
            return
        ymin = max(0, int(min(e[0] for e in edges)))
        ymax = min(self.h, int(math.ceil(max(e[1] for e in edges))))
        cov = [0.0] * self.w
        for py in range(ymin, ymax):
            for i in range(self.w):
                cov[i] = 0.0
            touched = False
            for s in range(subrows):
                y = py + (s + 0.5) / subrows
                xs = []
                for (y0, y1, x0, slope, d) in edges:
                    if y0 <= y < y1:
                        xs.append((x0 + (y - y0) * slope, d))
                if not xs:
                    continue
                xs.sort()
                wind = 0
                start = 0.0
                for x, d in xs:
                    before = wind
                    wind += d
                    if before == 0 and wind != 0:
                        start = x
                    elif before != 0 and wind == 0:
                        self._span(cov, start, x, 1.0 / subrows)
                        touched = True
            if not touched:
                continue
            row = py * self.w
            for px in range(self.w):
                c = cov[px]
                if c <= 0.0:
                    continue
                c = min(c, 1.0) * a
                p = self.px[row + px]
                k = 1.0 - c
                p[0] = r * c + p[0] * k
                p[1] = g * c + p[1] * k
                p[2] = b * c + p[2] * k
                p[3] = c + p[3] * k

    def _span(self, cov, x0, x1, weight):
        x0 = max(0.0, x0)
        x1 = min(float(self.w), x1)
        if x1 <= x0:
            return
        i0, i1 = int(x0), int(x1)
        if i0 == i1:
            cov[i0] += (x1 - x0) * weight
            return
        cov[i0] += (i0 + 1 - x0) * weight
        for i in range(i0 + 1, min(i1, self.w)):
            cov[i] += weight
        if i1 < self.w:
            cov[i1] += (x1 - i1) * weight

    def reduced(self, factor):
        """Box-filtered copy, factor pixels to one."""
        w, h = self.w // factor, self.h // factor
        out = Canvas(w, h, self.unit / factor)
        n = factor * factor
        for y in range(h):
            for x in range(w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for dy in range(factor):
                    row = (y * factor + dy) * self.w + x * factor
                    for dx in range(factor):
                        p = self.px[row + dx]
                        acc[0] += p[0]
                        acc[1] += p[1]
                        acc[2] += p[2]
                        acc[3] += p[3]
                out.px[y * w + x] = [v / n for v in acc]
        return out

    def rgba(self):
        """Straight-alpha bytes."""
        out = bytearray()
        for p in self.px:
            a = p[3]
            if a <= 0.0:
                out += b"\0\0\0\0"
                continue
            out += bytes((min(255, round(p[0] / a * 255)), min(255, round(p[1] / a * 255)),
                          min(255, round(p[2] / a * 255)), min(255, round(a * 255))))
        return out

# ---- Shapes (design grid 48 x 48 unless said otherwise) --------------------

def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]

def rrect(x0, y0, x1, y1, r, steps=6):
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90),
                       (x0 + r, y0 + r, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

def circle(cx, cy, r, steps=40):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]

def ellipse(cx, cy, rx, ry, steps=40):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]

def ring(cx, cy, r, w, steps=40):
    outer = circle(cx, cy, r, steps)
    inner = list(reversed(circle(cx, cy, r - w, steps)))
    return [outer, inner]

def line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    l = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / l * w / 2, dx / l * w / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]

def star(cx, cy, r, inner=0.45, points=5):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + math.pi * i / points
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts

def arrow(x0, y0, x1, y1, w, head):
    dx, dy = x1 - x0, y1 - y0
    l = math.hypot(dx, dy)
    ux, uy = dx / l, dy / l
    bx, by = x1 - ux * head, y1 - uy * head
    nx, ny = -uy, ux
    return [line(x0, y0, bx, by, w),
            [(x1, y1), (bx + nx * head * 0.8, by + ny * head * 0.8),
             (bx - nx * head * 0.8, by - ny * head * 0.8)]]

def cross(cx, cy, r, w):
    return [line(cx - r, cy - r, cx + r, cy + r, w), line(cx - r, cy + r, cx + r, cy - r, w)]

def plus(cx, cy, r, w):
    return [rect(cx - r, cy - w / 2, cx + r, cy + w / 2), rect(cx - w / 2, cy - r, cx + w / 2, cy + r)]

def check(cx, cy, r, w):
    return [line(cx - r, cy, cx - r / 3, cy + r * 0.7, w), line(cx - r / 3, cy + r * 0.7, cx + r, cy - r * 0.7, w)]

# ---- Colours --------------------------------------------------------------

WHITE = (255, 255, 255)
DARK = (52, 61, 70)
GREY = (150, 156, 162)
PAPER = (250, 250, 247)
BLUE = (33, 118, 199)
GREEN = (46, 160, 67)
RED = (208, 52, 44)
ORANGE = (236, 140, 30)
YELLOW = (245, 196, 40)
TEAL = (20, 150, 150)
PURPLE = (123, 84, 181)
BROWN = (150, 100, 60)
PALETTE = [BLUE, GREEN, ORANGE, TEAL, PURPLE, RED, BROWN, (60, 90, 160), (90, 140, 40),
           (190, 70, 120)]

# Each drawing is a list of (polygons, colour).

def tile(color):
    return [([rrect(3, 3, 45, 45, 8)], color)]

def doc(color=PAPER, edge=DARK):
    return [([[(10, 4), (30, 4), (39, 13), (39, 44), (10, 44)]], edge),
            ([[(12.5, 6.5), (29, 6.5), (36.5, 14), (36.5, 41.5), (12.5, 41.5)]], color),
            ([[(29, 4), (39, 14), (29, 14)]], edge)]

def doc_lines(color=GREY):
    return [([rect(16, y, 33, y + 2.5) for y in (19, 25, 31, 37)], color)]

def folder(color=YELLOW):
    return [([[(4, 12), (18, 12), (22, 16), (44, 16), (44, 40), (4, 40)]], BROWN),
            ([[(6, 18), (42, 18), (42, 38), (6, 38)]], color)]

def floppy():
    return [([rrect(6, 6, 42, 42, 3)], BLUE), ([rect(13, 6, 35, 18)], PAPER),
            ([rect(28, 8, 32, 16)], DARK), ([rect(12, 25, 36, 42)], PAPER)]

def gear(color):
    teeth = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        teeth.append(line(24, 24, 24 + 19 * math.cos(a), 24 + 19 * math.sin(a), 7))
    return [(teeth + [circle(24, 24, 14)], color), ([circle(24, 24, 6)], WHITE)]

def question(color):
    return [([circle(24, 24, 20)], color),
            (ring(24, 19, 8, 4.5)[0:1] + [list(reversed(circle(24, 19, 3.5)))], WHITE),
            ([rect(12, 19, 20, 30)], color),
            ([rect(22, 24, 26.5, 31)], WHITE), ([circle(24.2, 36, 2.8)], WHITE)]

def info(color):
    return [([circle(24, 24, 20)], color), ([circle(24, 14, 3.2)], WHITE),
            ([rect(21.5, 20, 26.5, 36)], WHITE)]

def warning(color):
    return [([[(24, 4), (45, 42), (3, 42)]], color), ([rect(22, 16, 26, 31)], WHITE),
            ([circle(24, 36, 2.6)], WHITE)]

def envelope(color):
    return [([rect(5, 11, 43, 37)], color), ([line(6, 12, 24, 27, 3.5), line(24, 27, 42, 12, 3.5)], WHITE)]

def house(color):
    return [([[(24, 6), (44, 24), (38, 24), (38, 42), (10, 42), (10, 24), (4, 24)]], color),
            ([rect(20, 30, 28, 42)], WHITE)]

def printer(color):
    return [([rect(14, 5, 34, 18)], PAPER), ([rrect(4, 16, 44, 34, 4)], color),
            ([rect(13, 28, 35, 44)], PAPER), ([rect(16, 33, 32, 35), rect(16, 38, 28, 40)], GREY)]

def scissors(color):
    return [(ring(14, 36, 7, 3) + ring(34, 36, 7, 3), color),
            ([line(18, 31, 34, 6, 3.5), line(30, 31, 14, 6, 3.5)], DARK)]

def clipboard(color):
    return [([rrect(8, 8, 40, 45, 3)], BROWN), ([rect(12, 13, 36, 41)], PAPER),
            ([rrect(17, 4, 31, 12, 2)], color)] + doc_lines()

def copy_sheets():
    return [([rect(6, 4, 30, 34)], DARK), ([rect(8, 6, 28, 32)], PAPER),
            ([rect(18, 14, 42, 44)], DARK), ([rect(20, 16, 40, 42)], PAPER),
            ([rect(24, 22, 36, 24), rect(24, 28, 36, 30), rect(24, 34, 32, 36)], GREY)]

def curved_arrow(color, mirror=False):
    pts_outer, pts_inner = [], []
    for i in range(13):
        a = math.radians(200 - 160 * i / 12)
        pts_outer.append((24 + 16 * math.cos(a), 30 - 16 * math.sin(a)))
        pts_inner.append((24 + 10 * math.cos(a), 30 - 10 * math.sin(a)))
    band = pts_outer + list(reversed(pts_inner))
    head = [(2, 28), (16, 22), (12, 38)]
    polys = [band, head]
    if mirror:
        polys = [[(48 - x, y) for (x, y) in p] for p in polys]
        polys = [list(reversed(p)) for p in polys]
    return [(polys, color)]

GLYPHS = [
    lambda c: tile(c) + [([circle(24, 24, 11)], WHITE)],
    lambda c: tile(c) + [([rect(13, 13, 35, 35)], WHITE)],
    lambda c: tile(c) + [([[(24, 11), (37, 35), (11, 35)]], WHITE)],
    lambda c: tile(c) + [(plus(24, 24, 12, 6), WHITE)],
    lambda c: tile(c) + [(cross(24, 24, 10, 6), WHITE)],
    lambda c: tile(c) + [(ring(24, 24, 13, 4.5), WHITE)],
    lambda c: tile(c) + [([star(24, 25, 14)], WHITE)],
    lambda c: tile(c) + [(arrow(12, 24, 37, 24, 6, 10), WHITE)],
    lambda c: tile(c) + [([rect(12, 13, 36, 17), rect(12, 22, 36, 26), rect(12, 31, 36, 35)], WHITE)],
    lambda c: tile(c) + [(check(24, 24, 12, 6), WHITE)],
    lambda c: tile(c) + [([[(24, 10), (38, 24), (24, 38), (10, 24)]], WHITE)],
    lambda c: tile(c) + [([rect(12, 28, 18, 36), rect(21, 20, 27, 36), rect(30, 12, 36, 36)], WHITE)],
]

def generic(n):
    return GLYPHS[(n // len(PALETTE)) % len(GLYPHS)](PALETTE[n % len(PALETTE)])

def export_icon(label_color, marks):
    return doc() + [([rect(12.5, 26, 36.5, 38)], label_color)] + [(marks, WHITE)]

EXPORT_TEMPLATE = lambda: doc() + doc_lines(BLUE)
EXPORT_TXT = lambda: doc() + doc_lines()
EXPORT_HTML = lambda: export_icon(ORANGE, [[(16, 32), (21, 28.5), (21, 35.5)], [(33, 32), (28, 28.5), (28, 35.5)]])
EXPORT_XML = lambda: export_icon(TEAL, cross(24.5, 32, 4, 2.5))
EXPORT_XLS = lambda: export_icon(GREEN, cross(24.5, 32, 4, 2.5) + [rect(15, 28, 17, 36)])
EXPORT_DOC = lambda: export_icon(BLUE, [rect(16, 29, 33, 30.5), rect(16, 33, 30, 34.5)])

SPECIAL_TB = {
    0: ("Copy", copy_sheets), 1: ("Cut", lambda: scissors(RED)),
    2: ("Paste", lambda: clipboard(BLUE)), 3: ("Delete", lambda: [(cross(24, 24, 15, 8), RED)]),
    4: ("Undo", lambda: curved_arrow(BLUE)), 5: ("Redo", lambda: curved_arrow(BLUE, True)),
    6: ("DocNew", lambda: doc() + [(plus(33, 35, 8, 4), GREEN)]), 7: ("open", folder),
    8: ("Save", floppy), 22: ("Help", lambda: question(BLUE)),
    23: ("Hint", lambda: [([circle(24, 20, 14)], YELLOW), ([rect(18, 33, 30, 42)], GREY)]),
    25: ("Favorite", lambda: [([star(24, 25, 21)], YELLOW)]),
    47: ("ListViewLargeIcons", lambda: [([rect(6, 6, 21, 21), rect(27, 6, 42, 21), rect(6, 27, 21, 42), rect(27, 27, 42, 42)], BLUE)]),
    57: ("Settings", lambda: gear(GREY)),
    58: ("SettingsPrinter", lambda: printer(GREY) + [([circle(38, 38, 8)], BLUE)]),
    79: ("Home", lambda: house(BLUE)),
    91: ("ExportTemplate", EXPORT_TEMPLATE), 129: ("ExportXls", EXPORT_XLS),
    130: ("ExportDoc", EXPORT_DOC), 131: ("ExportHtml", EXPORT_HTML),
    132: ("ExportTxt", EXPORT_TXT), 133: ("ExportXml", EXPORT_XML),
    192: ("SupportMail", lambda: envelope(BLUE)),
    775: ("FileMenu", lambda: [([rect(6, 10, 42, 15), rect(6, 21, 42, 26), rect(6, 32, 42, 37)], DARK)]),
    818: ("FavoriteWhite", lambda: [([star(24, 25, 21)], DARK), ([star(24, 25.5, 16.5)], WHITE)]),
}

def tb_drawing(n):
    return SPECIAL_TB[n][1]() if n in SPECIAL_TB else generic(n)

def tb_name(n):
    return SPECIAL_TB[n][0] if n in SPECIAL_TB else "Icon"

# Module pictures: a coloured tile with a white sign per calculation kind.
def module_drawing(n):
    if n == 30:
        return SPECIAL_TB[25][1]()
    special = {31: 47, 32: 57, 34: 22, 35: 23, 36: 58, 37: 79, 38: 192}
    if n in special:
        return SPECIAL_TB[special[n]][1]()
    if n == 33:
        return [([star(24, 25, 21)], GREY), ([star(24, 25.5, 16.5)], WHITE)]
    if n == 39:
        return info(TEAL)
    color = PALETTE[n % len(PALETTE)]
    signs = [
        lambda: [([[(8, 14), (24, 24), (8, 34)], [(40, 14), (24, 24), (40, 34)]], WHITE)],  # valve
        lambda: [([rect(8, 20, 40, 28)], WHITE), ([circle(24, 24, 3)], color)],
        lambda: [([rect(8, 20, 40, 28)], WHITE), ([rect(22, 10, 26, 38)], DARK)],
        lambda: [([[(17, 40), (31, 40), (31, 24), (36, 24), (24, 9), (12, 24), (17, 24)]], WHITE)],
        lambda: [([rrect(12, 8, 36, 40, 8)], WHITE)],
        lambda: [([rect(6, 19, 42, 29)], WHITE)],
        lambda: [(ring(24, 24, 13, 4), WHITE), ([rect(8, 22, 40, 26)], WHITE)],
    ]
    return tile(color) + signs[n % len(signs)]()

MODULE_NAMES = ["00 Valves", "01 FlowElement", "02 RestrictionOrificePlate", "03 SafetyValve",
                "04 TankDepressurization", "05 Pipe", "06 Condensator", "07 Sizing",
                "08 WallThickness", "09 Calculator", "10 PressureLoss", "11 PipeCompensation",
                "12 HeatExchanger", "13 PropertyCalc", "14 SpanCalc", "15 PessureSurge",
                "16 Regression", "17 PumpMotorOutput", "18 ActuatorForces", "19 ControlValve",
                "20 SteamConverter", "21 ControlValvesTwoPhase", "22 MaterialCalc",
                "23 Thermodynamic", "24 RuptureDisks", "25 Thermowells", "26 Level",
                "27 ActuatedValve", "28 SteamCooler", "29 Valves 2", "0025 Favorite",
                "0047 ListViewLargeIcons", "0057 Settings", "0818 FavoriteWhite", "0022 Help",
                "0023 Hint", "0058 SettingsPrinter", "0079 Home", "0192 SupportMail", "0097 Info"]

# Flags on a 48 x 48 grid, drawn 48 x 32 in the middle.
def stripes(colors, vertical=False):
    out = []
    n = len(colors)
    for i, c in enumerate(colors):
        if vertical:
            out.append(([rect(48 * i / n, 8, 48 * (i + 1) / n, 40)], c))
        else:
            out.append(([rect(0, 8 + 32 * i / n, 48, 8 + 32 * (i + 1) / n)], c))
    return out

def nordic(bg, fg, border=None):
    out = [([rect(0, 8, 48, 40)], bg)]
    if border:
        out.append(([rect(12, 8, 22, 40), rect(0, 19, 48, 29)], border))
    out.append(([rect(14, 8, 20, 40), rect(0, 21, 48, 27)], fg))
    return out

FLAGS = [
    ("de", lambda: stripes([(0, 0, 0), (221, 0, 0), (255, 206, 0)])),
    ("en", lambda: [([rect(0, 8, 48, 40)], (1, 33, 105)),
                    ([line(0, 8, 48, 40, 6), line(0, 40, 48, 8, 6)], WHITE),
                    ([line(0, 8, 48, 40, 2.5), line(0, 40, 48, 8, 2.5)], (200, 16, 46)),
                    ([rect(19, 8, 29, 40), rect(0, 19, 48, 29)], WHITE),
                    ([rect(21, 8, 27, 40), rect(0, 21, 48, 27)], (200, 16, 46))]),
    ("es", lambda: [([rect(0, 8, 48, 40)], (170, 21, 27)), ([rect(0, 16, 48, 32)], (241, 191, 0))]),
    ("fr", lambda: stripes([(0, 35, 149), WHITE, (237, 41, 57)], True)),
    ("it", lambda: stripes([(0, 146, 70), WHITE, (206, 43, 55)], True)),
    ("nl", lambda: stripes([(174, 28, 40), WHITE, (33, 70, 139)])),
    ("no", lambda: nordic((186, 12, 47), (0, 32, 91), WHITE)),
    ("pl", lambda: stripes([WHITE, (220, 20, 60)]) + [([rect(0, 8, 48, 8.8), rect(0, 8, 0.8, 24), rect(47.2, 8, 48, 24)], GREY)]),
    ("ru", lambda: stripes([WHITE, (0, 57, 166), (213, 43, 30)]) + [([rect(0, 8, 48, 8.8)], GREY)]),
    ("se", lambda: nordic((0, 106, 167), (254, 204, 0))),
    ("tw", lambda: [([rect(0, 8, 48, 40)], (254, 0, 0)), ([rect(0, 8, 24, 24)], (0, 0, 149)),
                    ([star(12, 16, 6, 0.55, 12)], WHITE)]),
    ("zh", lambda: [([rect(0, 8, 48, 40)], (238, 28, 37)), ([star(10, 17, 5.5)], (255, 255, 0)),
                    ([star(20, 12, 1.8), star(23, 16, 1.8), star(23, 21, 1.8), star(20, 25, 1.8)], (255, 255, 0))]),
]

AAGB = [
    lambda: [(plus(24, 24, 16, 6), DARK)],
    lambda: [([rect(8, 21, 40, 27)], DARK)],
    lambda: [([rrect(5, 5, 43, 43, 5)], DARK), (plus(24, 24, 12, 5), WHITE)],
    lambda: [([rrect(5, 5, 43, 43, 5)], DARK), ([rect(12, 21.5, 36, 26.5)], WHITE)],
    lambda: [([circle(24, 24, 20)], DARK), ([rect(12, 21.5, 36, 26.5)], WHITE)],
    lambda: [([circle(24, 24, 20)], DARK), (plus(24, 24, 12, 5), WHITE)],
    lambda: [(ring(24, 24, 20, 4), DARK), (plus(24, 24, 10, 4), DARK)],
    lambda: [(ring(24, 24, 20, 4), DARK), ([rect(14, 22, 34, 26)], DARK)],
    lambda: [([line(10, 18, 24, 32, 5), line(24, 32, 38, 18, 5)], DARK)],
    lambda: [([line(10, 30, 24, 16, 5), line(24, 16, 38, 30, 5)], DARK)],
    lambda: printer(DARK),
    lambda: printer(DARK) + [([circle(36, 36, 10)], RED), (cross(36, 36, 5, 3), WHITE)],
]

INFO = [
    lambda: [([rect(9, 5, 39, 43)], ORANGE), ([rect(12, 8, 36, 40)], PAPER)] + doc_lines(),   # Note
    lambda: db_icon(BLUE) + [([circle(36, 36, 9)], ORANGE)],     # DBOverwritten
    lambda: db_icon(BLUE),                                        # DB
    lambda: calc_icon() + [([circle(36, 36, 9)], ORANGE)],       # CalcOverwritten
    lambda: calc_icon(),                                          # Calc
    lambda: [(cross(24, 24, 15, 7), DARK)],                       # BlackX
    lambda: [([circle(24, 24, 20)], RED), (cross(24, 24, 9, 5), WHITE)],   # Error
    lambda: [([circle(24, 24, 20)], ORANGE), ([rect(21.5, 11, 26.5, 28)], WHITE), ([circle(24, 35, 3)], WHITE)],  # Alert
    lambda: warning(YELLOW),                                      # Warning
    lambda: info(BLUE),                                           # Hint
    lambda: [([circle(24, 24, 20)], GREEN), (check(24, 25, 11, 5.5), WHITE)],   # OK
    lambda: [([rrect(4, 14, 44, 34, 3)], DARK), ([rect(6, 16, 42, 32)], PAPER), ([rect(10, 19, 12.5, 29)], DARK)],  # Input
    lambda: [([rrect(4, 14, 44, 34, 3)], DARK), ([rect(6, 16, 42, 32)], PAPER), ([[(30, 21), (40, 21), (35, 27)]], DARK)],  # DropDown
    lambda: [([rect(5, 8, 43, 40)], DARK), ([rect(7, 14, 41, 38)], PAPER), ([rect(29, 30, 39, 35)], BLUE)],  # Dialog
    lambda: [([circle(24, 12, 4)], BLUE), ([rect(20, 19, 28, 42)], BLUE)],   # i
    lambda: question(BLUE),                                       # Help
]
INFO_NAMES = ["Note", "DBOverwritten", "DB", "CalcOverwritten", "Calc", "BlackX", "Error",
              "Alert", "Warning", "Hint", "OK", "Input", "DropDown", "Dialog", "i", "Help"]

def db_icon(color):
    return [([rect(9, 12, 39, 37)], color), ([ellipse(24, 37, 15, 6)], color),
            ([ellipse(24, 12, 15, 6)], (120, 180, 235)),
            ([rect(9, 22, 39, 23.5), rect(9, 30, 39, 31.5)], (120, 180, 235))]

def calc_icon():
    return [([rrect(9, 4, 39, 44, 4)], DARK), ([rect(13, 8, 35, 17)], (180, 220, 180)),
            ([rect(x, y, x + 5, y + 5) for x in (13, 21.5, 30) for y in (21, 28.5, 36)], WHITE)]

def grey(drawing):
    out = []
    for polys, c in drawing:
        v = round(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])
        v = 110 + v * 120 // 255
        out.append((polys, (v, v, v)))
    return out

def crossed(drawing):
    return drawing + [([line(6, 42, 42, 6, 6)], WHITE), ([line(7, 41, 41, 7, 3.5)], RED)]

def info_drawing(n):
    if n < 16:
        return INFO[n]()
    if n < 28:
        return grey(INFO[n - 16]())
    return crossed(INFO[n - 28]())

MAIN_SPECIAL = {166: EXPORT_TEMPLATE, 167: EXPORT_TXT, 168: EXPORT_HTML, 169: EXPORT_XML,
                170: EXPORT_XLS, 171: EXPORT_DOC}

PRINT = [
    lambda: printer(DARK),
    lambda: doc() + doc_lines(),
    lambda: [([rect(6, 6, 42, 42)], DARK), ([rect(8, 8, 40, 40)], PAPER), ([rect(12, 12, 36, 36)], (200, 220, 240))],
    lambda: doc() + [([rect(12.5, 6.5, 36.5, 12)], BLUE), ([rect(12.5, 36, 36.5, 41.5)], BLUE)],
    lambda: printer(DARK) + [([circle(36, 36, 10)], GREEN), (check(36, 36, 6, 3), WHITE)],
]

# ---- Strips ---------------------------------------------------------------

BIG = 96  # rendered size; each strip size divides it

def render(drawing, size, grid=48):
    c = Canvas(BIG, BIG, BIG / grid)
    for polys, color in drawing:
        c.fill(polys, color)
    return c.reduced(BIG // size) if size != BIG else c

def render_sizes(drawing, sizes, grid=48):
    c = Canvas(BIG, BIG, BIG / grid)
    for polys, color in drawing:
        c.fill(polys, color)
    return {s: c.reduced(BIG // s) for s in sizes}

def save_strip(name, images, w, h):
    n = len(images)
    pixels = bytearray(w * n * h * 4)
    for i, img in enumerate(images):
        data = img.rgba()
        for y in range(h):
            start = (y * w * n + i * w) * 4
            pixels[start:start + w * 4] = data[y * w * 4:(y + 1) * w * 4]
    write_png(name + ".png", w * n, h, pixels)
    print(name, n, "pictures")

def strips(prefix, drawings, sizes=(16, 24, 32, 48)):
    rendered = [render_sizes(d, sizes) for d in drawings]
    for s in sizes:
        save_strip("%s%d" % (prefix, s), [r[s] for r in rendered], s, s)

def info_small(n):
    """9 x 13: the picture in the upper 9 x 9, drawn at four times the size."""
    c = Canvas(36, 52, 36 / 48)
    for polys, color in info_drawing(n % 16 if n < 16 else n):
        c.fill(polys, color)
    return c.reduced(4)

def main():
    strips("TB", [tb_drawing(n) for n in range(812)])
    strips("TBX", [tb_drawing(n) for n in range(812, 825)])
    strips("II", [info_drawing(n) for n in range(28)])
    strips("IIX", [info_drawing(n) for n in range(28, 37)])
    strips("CM", [module_drawing(n) for n in range(40)])
    strips("FLAGS", [d() for _, d in FLAGS])
    strips("AAGB", [d() for d in AAGB])
    strips("MAIN", [MAIN_SPECIAL[n]() if n in MAIN_SPECIAL else generic(n * 7 + 3)
                    for n in range(173)], sizes=(16,))
    strips("PRINT", [d() for d in PRINT], sizes=(32,))
    save_strip("INFO9x13", [info_small(n) for n in range(28)], 9, 13)
    with open("names.txt", "w") as f:
        for n in range(825):
            f.write("%04d %s\n" % (n, tb_name(n)))

if __name__ == "__main__":
    main()
