#!/usr/bin/env python3
"""Writes zentrix/tess/stroke_font_glyphs.cpp, the module's stroke font.

Run by hand (the output is committed):  python3 tools/stroke_font/make_stroke_font.py

The glyphs come from the Hershey fonts of the Debian package
hershey-fonts-data (/usr/share/hershey-fonts): the simplex roman font for the
basic table and the bases of the Latin letters, the simplex Greek font for
a few symbols, and the complex Cyrillic fonts for the Cyrillic table. Their
licence allows any use and any conversion (except into the distribution
format of the U.S. NTIS) provided these acknowledgements go with the data:
the Hershey Fonts were originally created by Dr. A. V. Hershey while working
at the U. S. National Bureau of Standards; the format of the font data in
that distribution was originally created by James Hurt, Cognition, Inc.
(see tools/stroke_font/README.md).

Each glyph is turned into the module's byte format: Hershey units (21 to the
capital height, y downwards, baseline at 9) become font units (6 to the
capital height); points are snapped to the coarsest grid of 1, 1/2, 1/4 or
1/8 unit that keeps them close, the finer ones reached with the scale
commands 3 and 4, which the glyph undoes before it ends. Every step is drawn
with vector bytes only, so that a text's width factor stretches the whole
glyph; a step between two of the sixteen vector directions is made of short
pieces of the two directions around it. Accented Latin letters are composed
of a base letter and an accent drawn here.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUTPUT = os.path.join(ROOT, "zentrix", "tess", "stroke_font_glyphs.cpp")

# Programs kept exactly as the font has always had them.
FIXED = {
    32: [96, 14, 8, -6, -8, 0],
    65: [14, 8, -2, -6, 1, 36, 67, 77, 44, 2, 71, 1, 64, 2, 46, 14, 8, -4, -3, 0],
    73: [14, 8, -1, -6, 100, 1, 32, 2, 24, 1, 108, 2, 24, 1, 32, 2, 32, 14, 58, 0],
    46: [14, 28, 1, 20, 2, 47, 14, 8, -2, -3, 0],
    87: [14, 107, 100, 1, 9, 2, -6, 1, 3, 1, -3, 2, 6, 0, 0, 2, 32, 108, 14, 8, -5, -3, 0],
    48: [14, 3, 2, 14, 8, -3, -12, 14, 4, 2, 16, 1, 22, 68, 18, 16, 30, 76, 26, 24, 2, 64, 14, 3, 2, 14, 8, -7, -6,
         14, 4, 2, 0],
    176: [14, 8, -1, -6, 84, 1, 18, 30, 26, 22, 2, 92, 64, 14, 8, -3, 2, 0],
    1086: [14, 75, 14, 8, 0, -2, 20, 1, 36, 18, 32, 30, 44, 26, 40, 22, 2, 96, 28, 14, 8, -4, -3, 0],
}

BASIC = range(0, 127)
LATIN = range(161, 383)
CYRILLIC = range(1040, 1104)
SYMBOLS = [8359, 8486, 8709, 8734, 8804, 8962]


HERSHEY = "/usr/share/hershey-fonts"
UNITS_PER_HERSHEY = 6.0 / 21.0
BASELINE = 9
CAP_TOP = -12
X_TOP = -5
GRIDS = (1, 2, 4, 8)
# Largest distance, in font units, a point may move when snapped.
SNAP_TOLERANCE = 0.08


def signed(byte):
    return byte - 256 if byte > 127 else byte


# --- reading the source fonts ----------------------------------------------

def read_jhf(name):
    """Glyphs of a Hershey font in order from code 32: (left, right, strokes)."""
    with open(os.path.join(HERSHEY, name)) as f:
        text = f.read()
    records = []
    current = ""
    for line in text.split("\n"):
        if not line:
            continue
        current += line
        count = int(current[5:8])
        if len(current) >= 8 + 2 * count:
            records.append(current)
            current = ""
    glyphs = []
    for record in records:
        count = int(record[5:8])
        body = record[8:8 + 2 * count]
        left, right = ord(body[0]) - 82, ord(body[1]) - 82
        strokes = [[]]
        for i in range(2, len(body), 2):
            if body[i:i + 2] == " R":
                strokes.append([])
            else:
                strokes[-1].append((ord(body[i]) - 82, ord(body[i + 1]) - 82))
        glyphs.append(Glyph(left, right, [st for st in strokes if st]))
    return glyphs


class Glyph:
    """Strokes in Hershey units between a left and a right edge."""

    def __init__(self, left, right, strokes):
        self.left = left
        self.right = right
        self.strokes = [list(st) for st in strokes]

    def points(self):
        return [p for st in self.strokes for p in st]

    def ink(self):
        pts = self.points()
        if not pts:
            return (0, 0, 0, 0)
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return (min(xs), min(ys), max(xs), max(ys))

    def moved(self, dx, dy):
        return Glyph(self.left, self.right, [[(x + dx, y + dy) for x, y in st] for st in self.strokes])

    def mapped(self, f):
        return Glyph(self.left, self.right, [[f(x, y) for x, y in st] for st in self.strokes])

    def plus(self, *others):
        strokes = [list(st) for st in self.strokes]
        for other in others:
            strokes += [list(st) for st in other.strokes]
        return Glyph(self.left, self.right, strokes)

    def without(self, test):
        return Glyph(self.left, self.right, [st for st in self.strokes if not test(st)])


def shape(*strokes):
    return Glyph(0, 0, [list(st) for st in strokes])


# --- accents (centred on x = 0, resting on y = 0, drawn upwards) -----------

def dot(x, y):
    return [(x, y - 1), (x - 1, y), (x, y + 1), (x + 1, y), (x, y - 1)]


def ring(cx, cy, r):
    return [(cx + r * math.cos(a * math.pi / 6), cy + r * math.sin(a * math.pi / 6)) for a in range(13)]


ACCENTS = {
    "grave": shape([(-2, -4), (1, 0)]),
    "acute": shape([(2, -4), (-1, 0)]),
    "circumflex": shape([(-3, 0), (0, -3), (3, 0)]),
    "caron": shape([(-3, -3), (0, 0), (3, -3)]),
    "tilde": shape([(-4, -1), (-3, -2), (-2, -2), (2, 0), (3, 0), (4, -1)]),
    "diaeresis": shape(dot(-3, -1), dot(3, -1)),
    "dot": shape(dot(0, -1)),
    "ring": shape(ring(0, -2, 2)),
    "double acute": shape([(0, -4), (-2, 0)], [(5, -4), (3, 0)]),
}

# Where an accent sits above a capital and above a small letter.
ABOVE_CAPITAL = CAP_TOP - 2
ABOVE_SMALL = X_TOP - 2


def ink_centre(glyph):
    x0, _, x1, _ = glyph.ink()
    return (x0 + x1) / 2.0


def accented(base, accent, capital):
    mark = ACCENTS[accent]
    return base.plus(mark.moved(ink_centre(base), ABOVE_CAPITAL if capital else ABOVE_SMALL))


def cedilla(base):
    x = ink_centre(base)
    return base.plus(shape([(x, BASELINE), (x + 1, BASELINE + 2), (x + 3, BASELINE + 3), (x + 2, BASELINE + 6),
                            (x - 1, BASELINE + 6)]))


def ogonek(base):
    _, _, x1, _ = base.ink()
    x = x1 - 1
    return base.plus(shape([(x, BASELINE), (x - 3, BASELINE + 3), (x - 2, BASELINE + 6), (x + 1, BASELINE + 6)]))


def apostrophe_after(base, top):
    _, _, x1, _ = base.ink()
    return Glyph(base.left, base.right + 2, base.strokes + [[(x1 + 3, top), (x1 + 2, top + 4)]])


def scaled(glyph, factor, cx, cy):
    return glyph.mapped(lambda x, y: (cx + (x - cx) * factor, cy + (y - cy) * factor))


# --- the glyph sources ------------------------------------------------------

class Sources:
    def __init__(self):
        self.roman = read_jhf("futural.jhf")
        self.greek = read_jhf("greek.jhf")
        self.cyrillic = read_jhf("cyrilc_1.jhf")
        self.cyrillic_rest = read_jhf("cyrillic.jhf")

    def r(self, ch):
        return self.roman[ord(ch) - 32]

    def dotless(self, ch):
        # The dot of i and j is their stroke above the x-height.
        return self.r(ch).without(lambda st: max(y for _, y in st) < X_TOP)


LATIN_ACCENTED = {
    192: ("A", "grave"), 193: ("A", "acute"), 194: ("A", "circumflex"), 195: ("A", "tilde"),
    196: ("A", "diaeresis"), 197: ("A", "ring"), 200: ("E", "grave"), 201: ("E", "acute"),
    202: ("E", "circumflex"), 203: ("E", "diaeresis"), 204: ("I", "grave"), 205: ("I", "acute"),
    206: ("I", "circumflex"), 207: ("I", "diaeresis"), 209: ("N", "tilde"), 210: ("O", "grave"),
    211: ("O", "acute"), 212: ("O", "circumflex"), 213: ("O", "tilde"), 214: ("O", "diaeresis"),
    217: ("U", "grave"), 218: ("U", "acute"), 219: ("U", "circumflex"), 220: ("U", "diaeresis"),
    221: ("Y", "acute"), 224: ("a", "grave"), 225: ("a", "acute"), 226: ("a", "circumflex"),
    227: ("a", "tilde"), 228: ("a", "diaeresis"), 229: ("a", "ring"), 232: ("e", "grave"),
    233: ("e", "acute"), 234: ("e", "circumflex"), 235: ("e", "diaeresis"), 236: ("i", "grave"),
    237: ("i", "acute"), 238: ("i", "circumflex"), 239: ("i", "diaeresis"), 241: ("n", "tilde"),
    242: ("o", "grave"), 243: ("o", "acute"), 244: ("o", "circumflex"), 245: ("o", "tilde"),
    246: ("o", "diaeresis"), 249: ("u", "grave"), 250: ("u", "acute"), 251: ("u", "circumflex"),
    252: ("u", "diaeresis"), 253: ("y", "acute"), 255: ("y", "diaeresis"), 262: ("C", "acute"),
    263: ("c", "acute"), 268: ("C", "caron"), 269: ("c", "caron"), 270: ("D", "caron"), 282: ("E", "caron"),
    283: ("e", "caron"), 323: ("N", "acute"), 324: ("n", "acute"), 327: ("N", "caron"), 328: ("n", "caron"),
    336: ("O", "double acute"), 337: ("o", "double acute"), 344: ("R", "caron"), 345: ("r", "caron"),
    346: ("S", "acute"), 347: ("s", "acute"), 352: ("S", "caron"), 353: ("s", "caron"), 356: ("T", "caron"),
    366: ("U", "ring"), 367: ("u", "ring"), 368: ("U", "double acute"), 369: ("u", "double acute"),
    377: ("Z", "acute"), 378: ("z", "acute"), 379: ("Z", "dot"), 380: ("z", "dot"), 381: ("Z", "caron"),
    382: ("z", "caron"),
}


def latin_glyphs(src):
    r = src.r
    out = {}
    for code, (base, accent) in LATIN_ACCENTED.items():
        glyph = src.dotless(base) if base in "ij" else r(base)
        out[code] = accented(glyph, accent, base.isupper())
    out[199] = cedilla(r("C"))
    out[231] = cedilla(r("c"))
    out[260] = ogonek(r("A"))
    out[261] = ogonek(r("a"))
    out[280] = ogonek(r("E"))
    out[281] = ogonek(r("e"))
    out[271] = apostrophe_after(r("d"), CAP_TOP)
    out[357] = apostrophe_after(r("t"), CAP_TOP)
    out[321] = r("L").plus(shape([(-9, 1), (-2, -4)]))
    out[322] = r("l").plus(shape([(-3, -1), (3, -5)]))
    out[216] = r("O").plus(shape([(-8, 10), (8, -13)]))
    out[248] = r("o").plus(shape([(-6, 10), (7, -6)]))
    out[208] = r("D").plus(shape([(-10, -2), (-2, -2)]))
    out[240] = r("o").plus(shape([(7, 1), (6, -4), (4, -8), (1, -11), (-2, -12)], [(-2, -7), (4, -11)]))
    p = r("P")
    out[222] = Glyph(p.left, p.right, [p.strokes[0], [(x, y + 4) for x, y in p.strokes[1]]])
    pl = r("p")
    out[254] = Glyph(pl.left, pl.right, [[(-6, CAP_TOP), (-6, 16)], pl.strokes[1]])
    out[223] = Glyph(-10, 9, [[(-6, 9), (-6, -7), (-5, -10), (-3, -12), (0, -12), (2, -11), (3, -9), (3, -7),
                               (2, -5), (-1, -4), (1, -3), (4, -1), (5, 1), (5, 4), (4, 7), (2, 9), (0, 9),
                               (-2, 8)]])
    out[198] = Glyph(-11, 13, [[(-9, 9), (0, -12), (10, -12)], [(0, -12), (0, 9), (10, 9)], [(0, -2), (8, -2)],
                               [(-6, 2), (0, 2)]])
    a, e = r("a"), r("e")
    out[230] = Glyph(a.left, a.right + 12, a.strokes + e.moved(12, 0).strokes)
    out[181] = src.greek[ord("m") - 32]
    out[247] = src.greek[ord("v") - 32]
    flip = lambda glyph: glyph.mapped(lambda x, y: (x, 4 - y))
    out[161] = flip(r("!"))
    out[191] = flip(r("?")).mapped(lambda x, y: (-x, y))
    c = r("c")
    out[162] = c.plus(shape([(0, -9), (0, 13)]))
    out[163] = Glyph(-10, 10, [[(5, -10), (4, -11), (2, -12), (0, -12), (-2, -11), (-3, -9), (-3, 5), (-4, 7),
                                (-6, 9), (7, 9)], [(-7, -2), (3, -2)]])
    out[165] = r("Y").plus(shape([(-5, 1), (5, 1)], [(-5, 5), (5, 5)]))
    s_small = scaled(r("S"), 0.55, 0, -1.5)
    out[167] = Glyph(-8, 8, s_small.moved(0, -4).strokes + s_small.moved(0, 6).strokes)
    small_a = scaled(r("a"), 0.6, 0, -12)
    out[170] = Glyph(-7, 7, small_a.moved(0, -4).strokes + [[(-4, 2), (5, 2)]])
    small_o = scaled(r("o"), 0.6, 0, -12)
    out[186] = Glyph(-7, 7, small_o.moved(0, -4).strokes + [[(-4, 2), (5, 2)]])
    out[171] = Glyph(-8, 8, [[(-1, -3), (-5, 2), (-1, 7)], [(4, -3), (0, 2), (4, 7)]])
    out[187] = Glyph(-8, 8, [[(-4, -3), (0, 2), (-4, 7)], [(1, -3), (5, 2), (1, 7)]])
    out[177] = Glyph(-13, 13, [[(0, -9), (0, 5)], [(-7, -2), (7, -2)], [(-7, 9), (7, 9)]])
    one = scaled(r("1"), 0.5, -4, -12)
    for code, last in ((188, "4"), (189, "2")):
        second = scaled(r(last), 0.5, 0, 9).moved(6, 0)
        out[code] = Glyph(-12, 12, one.strokes + [[(7, -12), (-7, 9)]] + second.strokes)
    return out


def cyrillic_glyphs(src):
    out = {}
    # The first font holds A to Shcha, capital and small, in alphabetical
    # order from "A" and "a"; the second the six letters that follow.
    for i in range(26):
        out[1040 + i] = src.cyrillic[ord("A") + i - 32]
        out[1072 + i] = src.cyrillic[ord("a") + i - 32]
    for i, (capital, small) in enumerate(zip("]$_CU^", "|&~cu}")):
        out[1040 + 26 + i] = src.cyrillic_rest[ord(capital) - 32]
        out[1072 + 26 + i] = src.cyrillic_rest[ord(small) - 32]
    # That font has no small E: the capital, brought down to the x-height.
    capital_e = out[1069]
    small_e = scaled(capital_e, (BASELINE - X_TOP) / float(BASELINE - CAP_TOP), 0, BASELINE)
    out[1101] = Glyph(int(round(capital_e.left * 0.75)), int(round(capital_e.right * 0.75)), small_e.strokes)
    return out


def symbol_glyphs(src):
    r = src.r
    out = {}
    p, t, s_ = r("P"), r("t"), r("s")
    shift_t = p.right - t.left - 2
    shift_s = shift_t + t.right - s_.left - 1
    out[8359] = Glyph(p.left, p.right + (t.right - t.left - 2) + (s_.right - s_.left - 1),
                      p.strokes + t.moved(shift_t, 0).strokes + s_.moved(shift_s, 0).strokes)
    out[8486] = src.greek[ord("W") - 32]
    out[8709] = r("O").plus(shape([(-9, 11), (9, -14)]))
    lemniscate = []
    for i in range(33):
        a = 2 * math.pi * i / 32
        d = 1 + math.sin(a) ** 2
        lemniscate.append((10 * math.cos(a) / d, 2 + 10 * math.sin(a) * math.cos(a) / d))
    out[8734] = Glyph(-13, 13, [lemniscate])
    out[8804] = Glyph(-12, 12, [[(8, -10), (-8, -3), (8, 4)], [(-8, 9), (8, 9)]])
    out[8962] = Glyph(-10, 10, [[(-7, 9), (-7, -2), (0, -9), (7, -2), (7, 9), (-7, 9)]])
    return out


def source_glyphs(src):
    out = {}
    for code in range(33, 127):
        out[code] = src.r(chr(code))
    out.update(latin_glyphs(src))
    out.update(cyrillic_glyphs(src))
    out.update(symbol_glyphs(src))
    return out


# --- encoding ---------------------------------------------------------------

# The vector directions, in half units per unit of length.
DIRECTIONS = [(2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (-1, 2), (-2, 2), (-2, 1),
              (-2, 0), (-2, -1), (-2, -2), (-1, -2), (0, -2), (1, -2), (2, -2), (2, -1)]


def vector_bytes(dx, dy, drawn=True):
    """Vector bytes moving by exactly (dx, dy) grid steps; drawn ones close to the line."""
    if dx == 0 and dy == 0:
        return []
    # The two neighbouring directions around the step, with whole lengths.
    for d in range(16):
        ax, ay = DIRECTIONS[d]
        bx, by = DIRECTIONS[(d + 1) % 16]
        det = ax * by - ay * bx
        a2 = (2 * dx * by - 2 * dy * bx)
        b2 = (2 * dy * ax - 2 * dx * ay)
        if a2 * det < 0 or b2 * det < 0:
            continue
        if a2 % det or b2 % det:
            continue
        a, b = a2 // det, b2 // det
        if a < 0 or b < 0:
            continue
        return interleave(d, a, (d + 1) % 16, b, drawn)
    raise ValueError("no cone for (%d, %d)" % (dx, dy))


def interleave(da, a, db, b, drawn):
    # Drawn pieces short enough to stay near the straight line between the ends.
    k = max(1, -(-a // 15), -(-b // 15), -(-min(a, b) // 2) if drawn else 1)
    out = []
    for i in range(k):
        pa = (i + 1) * a // k - i * a // k
        pb = (i + 1) * b // k - i * b // k
        if pa:
            out.append(pa * 16 + da)
        if pb:
            out.append(pb * 16 + db)
    return out


def to_units(glyph, x, y):
    return ((x - glyph.left) * UNITS_PER_HERSHEY, (BASELINE - y) * UNITS_PER_HERSHEY)


def choose_grid(glyph):
    pts = [to_units(glyph, x, y) for x, y in glyph.points()]
    pts.append(((glyph.right - glyph.left) * UNITS_PER_HERSHEY, 0.0))
    for n in GRIDS:
        worst = max(math.hypot(round(u * n) / n - u, round(v * n) / n - v) for u, v in pts)
        if worst <= SNAP_TOLERANCE:
            return n
    return GRIDS[-1]


def encode(glyph, small_cyrillic=False):
    n = choose_grid(glyph)
    snap = lambda x, y: tuple(int(round(c * n)) for c in to_units(glyph, x, y))
    strokes = []
    for stroke in glyph.strokes:
        pts = []
        for p in stroke:
            q = snap(*p)
            if not pts or q != pts[-1]:
                pts.append(q)
        if len(pts) == 1:
            pts.append((pts[0][0], pts[0][1] + 1))
        strokes.append(pts)
    advance = max(1, int(round((glyph.right - glyph.left) * UNITS_PER_HERSHEY * n)))
    xs = [p[0] for st in strokes for p in st] or [0]
    ink_mid_units = int(round((min(xs) + max(xs)) / 2.0 / n))

    program = []
    # In vertical text the glyph hangs centred below the pen.
    if small_cyrillic:
        program += [14, 8, -ink_mid_units, -4, 14, 8, 0, -2]
    else:
        program += [14, 8, -ink_mid_units, -6]
    if n > 1:
        program += [3, n]
    pen = (0, 0)
    for stroke in strokes:
        move = vector_bytes(stroke[0][0] - pen[0], stroke[0][1] - pen[1], drawn=False)
        program += [2] + move
        program += [1]
        for a, b in zip(stroke, stroke[1:]):
            program += vector_bytes(b[0] - a[0], b[1] - a[1])
        pen = stroke[-1]
    program += [2] + vector_bytes(advance - pen[0], -pen[1], drawn=False)
    # Back to the axis of a vertical text, three units below the glyph.
    end_x = -(advance - ink_mid_units * n)
    program += [14, 8, end_x, -3 * n]
    if n > 1:
        program += [4, n]
    program += [0]
    for b in program:
        assert -128 <= b <= 255, (b, program)
    return program


def line_feed():
    # The glyph of code 10, reached only through an escape: a line lower.
    return [2, 8, 0, -10, 0]


def glyphs():
    src = Sources()
    programs = {}
    for code, glyph in source_glyphs(src).items():
        programs[code] = encode(glyph, small_cyrillic=1072 <= code <= 1103)
    programs[10] = line_feed()
    programs.update({code: list(program) for code, program in FIXED.items()})
    return programs


def write(programs):
    out = []
    out.append("// The glyph programs of the module's stroke font. Generated by")
    out.append("// tools/stroke_font/make_stroke_font.py; do not edit by hand.")
    out.append("//")
    out.append("// Converted from the Hershey fonts (tools/stroke_font/README.md). The Hershey")
    out.append("// Fonts were originally created by Dr. A. V. Hershey while working at the U. S.")
    out.append("// National Bureau of Standards. The format of the font data they were")
    out.append("// converted from was originally created by James Hurt, Cognition, Inc.")
    out.append('#include "zentrix/tess/stroke_font_tables.h"')
    out.append("")
    out.append("namespace zentrix {")
    out.append("")
    out.append("namespace {")
    out.append("")
    out.append("const GlyphByte kEmpty[] = {0};")
    names = {}
    for code in sorted(programs):
        name = "kGlyph%d" % code
        names[code] = name
        out.append("// U+%04X" % code)
        values = [str(signed(b)) for b in programs[code]]
        line = "const GlyphByte %s[] = {" % name
        lines = []
        for value in values:
            piece = value + ", "
            if len(line) + len(piece) > 110:
                lines.append(line.rstrip())
                line = "    "
            line += piece
        lines.append(line.rstrip().rstrip(",") + "};")
        out.extend(lines)
    out.append("")
    out.append("}  // namespace")

    def table(name, size, codes):
        out.append("")
        out.append("const GlyphByte* const %s[%s] = {" % (name, size))
        entries = [names.get(code, "kEmpty") for code in codes]
        for start in range(0, len(entries), 6):
            out.append("    " + ", ".join(entries[start:start + 6]) + ",")
        out.append("};")

    table("kBasicGlyphs", "kBasicGlyphCount", BASIC)
    table("kLatinGlyphs", "kLatinGlyphCount", LATIN)
    table("kCyrillicGlyphs", "kCyrillicGlyphCount", CYRILLIC)
    table("kSymbolGlyphs", "kSymbolGlyphCount", SYMBOLS)
    out.append("")
    out.append("}  // namespace zentrix")
    with open(OUTPUT, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    programs = glyphs()
    write(programs)
    print("%d glyphs, %d bytes -> %s" % (len(programs), sum(len(p) for p in programs.values()), OUTPUT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
