#!/usr/bin/python3
"""Draws docs/font.png: every glyph of the module's stroke font, as the module
shows texts in its overlay.

Writes a drawing with one TEXT per glyph (characters above 126 written with
the \\U+ escape of the font's texts) and a script, runs build/bin/hoxa on
them and keeps its snapshot. Needs a build and python3-ezdxf:
    /usr/bin/python3 samples/make_font_sheet.py [OUTPUT.png]
"""
import os
import subprocess
import sys
import tempfile

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

BASIC = list(range(33, 127))
LATIN = ([161, 162, 163, 165, 167, 170, 171, 176, 177, 181, 186, 187, 188, 189] + list(range(191, 215)) +
         list(range(216, 256)) + list(range(260, 264)) + list(range(268, 272)) + list(range(280, 284)) +
         list(range(321, 325)) + [327, 328, 336, 337] + list(range(344, 348)) + [352, 353, 356, 357] +
         list(range(366, 370)) + list(range(377, 383)))
CYRILLIC = list(range(1040, 1104))
SYMBOLS = [8359, 8486, 8709, 8734, 8804, 8962]

COLUMNS = 24
CELL_WIDTH = 12.0
# The symbols are wider than a letter.
SYMBOL_CELL_WIDTH = 18.0
ROW_HEIGHT = 13.0
HEIGHT = 6.0
# The drawing window's width over its height at the screen size below.
ASPECT = 1200.0 / 716.0

SCRIPT = """# Every glyph of the stroke font, shown by the module.
zoom
c
%.3f,%.3f
%.3f
zxSelect
all

zxRender
@advance 250
@expect \\nCommand: 
"""


def text_of(code):
    # A caret starts a control character in DXF texts.
    return chr(code) if code < 127 and code != ord("^") else "\\U+%04X" % code


def build(path):
    doc = ezdxf.new("R12")
    tables = [("BASIC", 7, BASIC), ("LATIN", 2, LATIN), ("CYRILLIC", 4, CYRILLIC), ("SYMBOLS", 6, SYMBOLS)]
    msp = doc.modelspace()
    row = 0
    msp.add_text("Zentrix stroke font: basic, Latin, Cyrillic and symbols",
                 dxfattribs={"height": HEIGHT, "insert": (0, ROW_HEIGHT * 1.5)})
    for layer, color, codes in tables:
        doc.layers.add(layer, color=color)
        cell = SYMBOL_CELL_WIDTH if layer == "SYMBOLS" else CELL_WIDTH
        for i, code in enumerate(codes):
            column = i % COLUMNS
            if i and column == 0:
                row += 1
            msp.add_text(text_of(code), dxfattribs={"layer": layer, "height": HEIGHT,
                                                    "insert": (column * cell, -row * ROW_HEIGHT)})
        row += 1
    doc.saveas(path)
    # The view: the sheet with a margin, a little more below for the axis icon.
    top = ROW_HEIGHT * 1.5 + HEIGHT + 4
    bottom = -(row - 1) * ROW_HEIGHT - ROW_HEIGHT * 1.5
    left, right = -6.0, COLUMNS * CELL_WIDTH
    height = max(top - bottom, (right - left) / ASPECT) * 1.04
    return ((left + right) / 2, (top + bottom) / 2, height)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "font.png")
    hoxa = os.path.join(ROOT, "build", "bin", "hoxa")
    with tempfile.TemporaryDirectory() as folder:
        drawing = os.path.join(folder, "font_sheet.dxf")
        script = os.path.join(folder, "font_sheet.hxs")
        view = build(drawing)
        with open(script, "w") as f:
            f.write(SCRIPT % view)
        config = os.path.join(folder, "config")
        os.makedirs(config)
        subprocess.run([hoxa, "--screen", "1200x760", "--config", config, "--script", script,
                        "--snapshot", output, drawing], check=True, stdout=subprocess.DEVNULL)
    print("wrote " + output)


if __name__ == "__main__":
    main()
