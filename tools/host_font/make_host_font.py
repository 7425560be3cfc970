#!/usr/bin/env python3
"""Writes hoxa/src/text/stroke_glyphs.cpp, the host's stroke font.

Run by hand (the output is committed):  python3 tools/host_font/make_host_font.py

The glyphs come from the Hershey fonts of the Debian package
hershey-fonts-data (/usr/share/hershey-fonts): the simplex roman font
(rowmans.jhf) for ASCII and the bases of accented letters, the simplex Greek
font (greek.jhf) for Greek, the Cyrillic fonts (cyrilc_1.jhf, cyrillic.jhf)
for Cyrillic. Their licence allows any use and any conversion (except into
the distribution format of the U.S. NTIS) provided these acknowledgements go
with the data: the Hershey Fonts were originally created by Dr. A. V. Hershey
while working at the U. S. National Bureau of Standards; the format of the
font data in that distribution was originally created by James Hurt,
Cognition, Inc. (see tools/host_font/README.md).

Output format (see hoxa/src/text/stroke_font.h): every glyph is a run of
signed byte pairs (x, y) in Hershey units, x from the glyph's left edge, y up
from the baseline (21 units to the capital height); the pair (-128, -128)
lifts the pen. Glyphs are listed by code point, sorted, with their advance.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUTPUT = os.path.join(ROOT, "hoxa", "src", "text", "stroke_glyphs.cpp")
HERSHEY = "/usr/share/hershey-fonts"

# Hershey rows: y grows downwards, the baseline is at 9, capitals reach -12,
# small letters -5.
BASELINE = 9
CAP_TOP = -12
X_TOP = -5
PEN_UP = -128


def read_jhf(name):
    """The glyphs of a Hershey font, in order from code 32."""
    with open(os.path.join(HERSHEY, name)) as f:
        lines = [line for line in f.read().split("\n") if line]
    records = []
    current = ""
    for line in lines:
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
        glyphs.append(Glyph(left, right, [s for s in strokes if s]))
    return glyphs


class Glyph:
    def __init__(self, left, right, strokes):
        self.left = left
        self.right = right
        self.strokes = [list(s) for s in strokes]

    def ink(self):
        pts = [p for s in self.strokes for p in s]
        if not pts:
            return (0, 0, 0, 0)
        return (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))

    def moved(self, dx, dy):
        return Glyph(self.left, self.right, [[(x + dx, y + dy) for x, y in s] for s in self.strokes])

    def mapped(self, f):
        return Glyph(self.left, self.right, [[f(x, y) for x, y in s] for s in self.strokes])

    def plus(self, *others):
        strokes = [list(s) for s in self.strokes]
        for other in others:
            strokes += [list(s) for s in other.strokes]
        return Glyph(self.left, self.right, strokes)


def marks(*strokes):
    return Glyph(0, 0, strokes)


def centre(glyph):
    x0, _, x1, _ = glyph.ink()
    return (x0 + x1) / 2.0


def circle(cx, cy, r, steps=12):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps + 1)]


# Accents drawn about x = 0 with their foot at y = 0 (upwards is negative).
ACCENTS = {
    "grave": marks([(-2, -4), (1, 0)]),
    "acute": marks([(2, -4), (-1, 0)]),
    "circumflex": marks([(-3, 0), (0, -3), (3, 0)]),
    "caron": marks([(-3, -3), (0, 0), (3, -3)]),
    "tilde": marks([(-4, -1), (-3, -2), (-2, -2), (2, 0), (3, 0), (4, -1)]),
    "diaeresis": marks([(-3, -1), (-3, 0)], [(3, -1), (3, 0)]),
    "ring": marks(circle(0, -2, 2, 8)),
    "macron": marks([(-4, -1), (4, -1)]),
    "breve": marks([(-3, -3), (-2, -1), (0, 0), (2, -1), (3, -3)]),
    "dot": marks([(0, -1), (0, 0)]),
    "double acute": marks([(0, -4), (-2, 0)], [(5, -4), (3, 0)]),
}


def accented(base, accent, capital):
    mark = ACCENTS[accent]
    return base.plus(mark.moved(centre(base), CAP_TOP - 2 if capital else X_TOP - 2))


def cedilla(base):
    x = centre(base)
    return base.plus(marks([(x, BASELINE), (x + 2, BASELINE + 2), (x, BASELINE + 4), (x - 2, BASELINE + 4)]))


def ogonek(base):
    _, _, x1, _ = base.ink()
    return base.plus(marks([(x1 - 1, BASELINE), (x1 - 3, BASELINE + 3), (x1 - 1, BASELINE + 5), (x1 + 1, BASELINE + 5)]))


def scaled(glyph, factor, cx, cy):
    return glyph.mapped(lambda x, y: (cx + (x - cx) * factor, cy + (y - cy) * factor))


# Latin letters made of a base and an accent: code, base letter, accent.
COMPOSED = [
    (192, "A", "grave"), (193, "A", "acute"), (194, "A", "circumflex"), (195, "A", "tilde"),
    (196, "A", "diaeresis"), (197, "A", "ring"), (200, "E", "grave"), (201, "E", "acute"),
    (202, "E", "circumflex"), (203, "E", "diaeresis"), (204, "I", "grave"), (205, "I", "acute"),
    (206, "I", "circumflex"), (207, "I", "diaeresis"), (209, "N", "tilde"), (210, "O", "grave"),
    (211, "O", "acute"), (212, "O", "circumflex"), (213, "O", "tilde"), (214, "O", "diaeresis"),
    (217, "U", "grave"), (218, "U", "acute"), (219, "U", "circumflex"), (220, "U", "diaeresis"),
    (221, "Y", "acute"), (224, "a", "grave"), (225, "a", "acute"), (226, "a", "circumflex"),
    (227, "a", "tilde"), (228, "a", "diaeresis"), (229, "a", "ring"), (232, "e", "grave"),
    (233, "e", "acute"), (234, "e", "circumflex"), (235, "e", "diaeresis"), (241, "n", "tilde"),
    (242, "o", "grave"), (243, "o", "acute"), (244, "o", "circumflex"), (245, "o", "tilde"),
    (246, "o", "diaeresis"), (249, "u", "grave"), (250, "u", "acute"), (251, "u", "circumflex"),
    (252, "u", "diaeresis"), (253, "y", "acute"), (255, "y", "diaeresis"),
    (256, "A", "macron"), (257, "a", "macron"), (258, "A", "breve"), (259, "a", "breve"),
    (262, "C", "acute"), (263, "c", "acute"), (268, "C", "caron"), (269, "c", "caron"),
    (270, "D", "caron"), (274, "E", "macron"), (275, "e", "macron"), (278, "E", "dot"), (279, "e", "dot"),
    (282, "E", "caron"), (283, "e", "caron"), (286, "G", "breve"), (287, "g", "breve"),
    (298, "I", "macron"), (299, "dotless i", "macron"), (304, "I", "dot"),
    (323, "N", "acute"), (324, "n", "acute"), (327, "N", "caron"), (328, "n", "caron"),
    (332, "O", "macron"), (333, "o", "macron"), (336, "O", "double acute"), (337, "o", "double acute"),
    (340, "R", "acute"), (341, "r", "acute"), (344, "R", "caron"), (345, "r", "caron"),
    (346, "S", "acute"), (347, "s", "acute"), (352, "S", "caron"), (353, "s", "caron"),
    (356, "T", "caron"), (362, "U", "macron"), (363, "u", "macron"), (366, "U", "ring"), (367, "u", "ring"),
    (368, "U", "double acute"), (369, "u", "double acute"), (376, "Y", "diaeresis"),
    (377, "Z", "acute"), (378, "z", "acute"), (379, "Z", "dot"), (380, "z", "dot"),
    (381, "Z", "caron"), (382, "z", "caron"),
]

# The simplex Greek font keeps its letters at these ASCII places.
GREEK_ORDER = "ABGDEZHQIKLMNXOPRSTUFCYW"


class Sources:
    def __init__(self):
        self.roman = read_jhf("rowmans.jhf")
        self.greek = read_jhf("greek.jhf")
        self.cyrillic = read_jhf("cyrilc_1.jhf")
        self.cyrillic_rest = read_jhf("cyrillic.jhf")

    def r(self, ch):
        return self.roman[ord(ch) - 32]

    def g(self, ch):
        return self.greek[ord(ch) - 32]


def latin(src):
    r = src.r
    out = {}
    # A small i without its dot, for the accents that replace it.
    i = r("i")
    out["dotless i"] = Glyph(i.left, i.right, [s for s in i.strokes if len(s) > 2 or s[0][1] > X_TOP])
    for code, base, accent in COMPOSED:
        glyph = out["dotless i"] if base == "dotless i" else r(base)
        out[code] = accented(glyph, accent, base.isupper())
    for code, base in ((236, "grave"), (237, "acute"), (238, "circumflex"), (239, "diaeresis")):
        out[code] = accented(out["dotless i"], base, False)
    out[199] = cedilla(r("C"))
    out[231] = cedilla(r("c"))
    out[260] = ogonek(r("A"))
    out[261] = ogonek(r("a"))
    out[280] = ogonek(r("E"))
    out[281] = ogonek(r("e"))
    out[216] = r("O").plus(marks([(-8, 11), (8, -14)]))
    out[248] = r("o").plus(marks([(-6, 10), (6, -7)]))
    out[321] = r("L").plus(marks([(-8, 1), (0, -4)]))
    out[322] = r("l").plus(marks([(-3, 0), (3, -4)]))
    out[208] = r("D").plus(marks([(-10, -2), (-2, -2)]))
    out[273] = r("d").plus(marks([(3, -10), (10, -10)]))
    out[223] = Glyph(-10, 9, [[(-6, 9), (-6, -7), (-5, -10), (-3, -12), (0, -12), (2, -11), (3, -9), (3, -7),
                               (2, -5), (-1, -4), (1, -3), (4, -1), (5, 1), (5, 4), (4, 7), (2, 9), (0, 9),
                               (-2, 8)]])
    out[198] = Glyph(-11, 13, [[(-9, 9), (0, -12), (10, -12)], [(0, -12), (0, 9), (10, 9)], [(0, -2), (8, -2)],
                               [(-6, 2), (0, 2)]])
    a, e = r("a"), r("e")
    out[230] = Glyph(a.left, a.right + 12, a.strokes + e.moved(12, 0).strokes)
    o, e = r("O"), r("E")
    out[338] = Glyph(o.left, o.right + 14, o.strokes + e.moved(14, 0).strokes)
    o, e = r("o"), r("e")
    out[339] = Glyph(o.left, o.right + 12, o.strokes + e.moved(12, 0).strokes)
    flip = lambda glyph: glyph.mapped(lambda x, y: (x, 4 - y))
    out[161] = flip(r("!"))
    out[191] = flip(r("?")).mapped(lambda x, y: (-x, y))
    out[162] = r("c").plus(marks([(0, -9), (0, 13)]))
    out[163] = Glyph(-10, 10, [[(5, -10), (4, -11), (2, -12), (0, -12), (-2, -11), (-3, -9), (-3, 5), (-4, 7),
                                (-6, 9), (7, 9)], [(-7, -2), (3, -2)]])
    out[165] = r("Y").plus(marks([(-5, 1), (5, 1)], [(-5, 5), (5, 5)]))
    out[8364] = r("C").plus(marks([(-11, -4), (3, -4)], [(-11, 0), (2, 0)]))
    small = scaled(r("S"), 0.55, 0, -1.5)
    out[167] = Glyph(-8, 8, small.moved(0, -4).strokes + small.moved(0, 6).strokes)
    out[169] = Glyph(-13, 13, [circle(0, -2, 11, 24)]).plus(scaled(r("C"), 0.5, 0, -1.5))
    out[174] = Glyph(-13, 13, [circle(0, -2, 11, 24)]).plus(scaled(r("R"), 0.5, 0, -1.5))
    out[171] = Glyph(-8, 8, [[(-1, -3), (-5, 2), (-1, 7)], [(4, -3), (0, 2), (4, 7)]])
    out[187] = Glyph(-8, 8, [[(-4, -3), (0, 2), (-4, 7)], [(1, -3), (5, 2), (1, 7)]])
    out[176] = Glyph(-7, 7, [circle(0, -9, 3, 12)])
    out[177] = Glyph(-13, 13, [[(0, -9), (0, 5)], [(-7, -2), (7, -2)], [(-7, 9), (7, 9)]])
    out[215] = Glyph(-11, 11, [[(-6, -7), (6, 5)], [(6, -7), (-6, 5)]])
    out[247] = Glyph(-13, 13, [[(-8, -1), (8, -1)], [(0, -7), (0, -6)], [(0, 4), (0, 5)]])
    out[183] = Glyph(-5, 5, [[(0, -2), (0, -1)]])
    out[180] = Glyph(-5, 5, ACCENTS["acute"].moved(0, CAP_TOP).strokes)
    out[168] = Glyph(-6, 6, ACCENTS["diaeresis"].moved(0, CAP_TOP).strokes)
    out[175] = Glyph(-6, 6, ACCENTS["macron"].moved(0, CAP_TOP).strokes)
    out[166] = Glyph(-4, 4, [[(0, -12), (0, -3)], [(0, 2), (0, 11)]])
    out[172] = Glyph(-11, 11, [[(-7, -2), (7, -2), (7, 3)]])
    for code, digit in ((185, "1"), (178, "2"), (179, "3")):
        out[code] = Glyph(-6, 6, scaled(r(digit), 0.55, 0, CAP_TOP).strokes)
    one = scaled(r("1"), 0.5, -4, -12)
    for code, first, last in ((188, "1", "4"), (189, "1", "2"), (190, "3", "4")):
        top = scaled(r(first), 0.5, -4, -12)
        second = scaled(r(last), 0.5, 0, 9).moved(6, 0)
        out[code] = Glyph(-12, 12, top.strokes + [[(7, -12), (-7, 9)]] + second.strokes)
    del out["dotless i"]
    return out


def greek(src):
    out = {}
    for i, ch in enumerate(GREEK_ORDER):
        code = 913 + i + (1 if i >= 17 else 0)  # no capital at 930
        out[code] = src.g(ch)
        small = 945 + i + (1 if i >= 17 else 0)  # 962 is the final sigma
        out[small] = src.g(ch.lower())
    out[962] = src.g("s")
    out[181] = src.g("m")
    out[8486] = src.g("W")
    return out


def cyrillic(src):
    out = {}
    for i in range(26):
        out[1040 + i] = src.cyrillic[ord("A") + i - 32]
        out[1072 + i] = src.cyrillic[ord("a") + i - 32]
    for i, (capital, small) in enumerate(zip("]$_CU^", "|&~cu}")):
        out[1066 + i] = src.cyrillic_rest[ord(capital) - 32]
        out[1098 + i] = src.cyrillic_rest[ord(small) - 32]
    e = out[1069]
    out[1101] = Glyph(int(e.left * 0.75), int(e.right * 0.75),
                      scaled(e, (BASELINE - X_TOP) / float(BASELINE - CAP_TOP), 0, BASELINE).strokes)
    out[1025] = accented(out[1045], "diaeresis", True)
    out[1105] = accented(out[1077], "diaeresis", False)
    return out


def symbols(src):
    r = src.r
    out = {}
    out[8709] = r("O").plus(marks([(-9, 11), (9, -14)]))
    out[8960] = out[8709]
    out[8734] = Glyph(-13, 13, [[(10 * math.cos(a) / (1 + math.sin(a) ** 2),
                                  -2 + 10 * math.sin(a) * math.cos(a) / (1 + math.sin(a) ** 2))
                                 for a in (2 * math.pi * i / 32 for i in range(33))]])
    out[8804] = Glyph(-12, 12, [[(8, -10), (-8, -3), (8, 4)], [(-8, 9), (8, 9)]])
    out[8805] = Glyph(-12, 12, [[(-8, -10), (8, -3), (-8, 4)], [(-8, 9), (8, 9)]])
    out[8800] = Glyph(-13, 13, [[(-8, -4), (8, -4)], [(-8, 2), (8, 2)], [(4, -10), (-4, 8)]])
    out[8776] = Glyph(-13, 13, [[(-8, -3), (-5, -5), (-2, -5), (2, -2), (5, -2), (8, -4)],
                                [(-8, 3), (-5, 1), (-2, 1), (2, 4), (5, 4), (8, 2)]])
    out[8730] = Glyph(-12, 12, [[(-8, 0), (-4, 9), (8, -14)]])
    out[8710] = src.g("D")
    out[8211] = Glyph(-9, 9, [[(-7, 0), (7, 0)]])
    out[8212] = Glyph(-13, 13, [[(-12, 0), (12, 0)]])
    out[8216] = Glyph(-5, 5, [[(1, -12), (-1, -8)]])
    out[8217] = Glyph(-5, 5, [[(1, -12), (-1, -8)]])
    out[8220] = Glyph(-7, 7, [[(-1, -12), (-3, -8)], [(4, -12), (2, -8)]])
    out[8221] = out[8220]
    out[8226] = Glyph(-7, 7, [circle(0, -2, 2, 8), circle(0, -2, 1, 8)])
    out[8230] = Glyph(-13, 13, [[(-8, 8), (-8, 9)], [(0, 8), (0, 9)], [(8, 8), (8, 9)]])
    # The replacement for a character the font does not have: a boxed question mark.
    q = scaled(r("?"), 0.6, 0, -2)
    out[65533] = Glyph(-10, 10, [[(-8, -13), (8, -13), (8, 9), (-8, 9), (-8, -13)]] + q.strokes)
    return out


def all_glyphs():
    src = Sources()
    out = {code: src.r(chr(code)) for code in range(32, 127)}
    out[160] = src.r(" ")
    out.update(latin(src))
    out.update(greek(src))
    out.update(cyrillic(src))
    out.update(symbols(src))
    return out


def encode(glyph):
    data = []
    for stroke in glyph.strokes:
        if data:
            data += [PEN_UP, PEN_UP]
        for x, y in stroke:
            px = int(round(x - glyph.left))
            py = int(round(BASELINE - y))
            assert -127 <= px <= 127 and -127 <= py <= 127
            data += [px, py]
    return data


def main():
    glyphs = all_glyphs()
    data = []
    records = []
    for code in sorted(glyphs):
        glyph = glyphs[code]
        encoded = encode(glyph)
        records.append((code, len(data) // 2, len(encoded) // 2, glyph.right - glyph.left))
        data += encoded
    lines = [
        "// Generated by tools/host_font/make_host_font.py from the Hershey fonts",
        "// of Debian's hershey-fonts-data; do not edit.",
        "//",
        "// The Hershey Fonts were originally created by Dr. A. V. Hershey while",
        "// working at the U. S. National Bureau of Standards.",
        "// The format of the Font data in this distribution was originally created",
        "// by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica,",
        "// MA 01821.",
        "#include \"text/stroke_font.h\"",
        "",
        "namespace hoxa::text::glyphs {",
        "",
        "const std::int8_t kPoints[] = {",
    ]
    for i in range(0, len(data), 20):
        lines.append("    " + ", ".join(str(v) for v in data[i:i + 20]) + ",")
    lines += ["};", "", "const GlyphRecord kRecords[] = {"]
    for code, first, count, advance in records:
        lines.append("    {%d, %d, %d, %d}," % (code, first, count, advance))
    lines += ["};", "", "const std::size_t kRecordCount = sizeof kRecords / sizeof kRecords[0];", "",
              "}  // namespace hoxa::text::glyphs", ""]
    with open(OUTPUT, "w") as f:
        f.write("\n".join(lines))
    print("%d glyphs, %d points -> %s" % (len(records), len(data) // 2, OUTPUT))


if __name__ == "__main__":
    main()
