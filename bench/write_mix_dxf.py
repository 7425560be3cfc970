#!/usr/bin/python3
"""Writes the large drawing of bench/large_drawing.cpp as DXF: COUNT entities
in the cells of a square grid of unit cells, entity i of kind i % 3 (a line,
a circle of radius 0.3, a line with a thickness of 1).

    write_mix_dxf.py COUNT OUT.dxf
"""
import math
import sys

import ezdxf


def build(count, path):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    side = math.ceil(math.sqrt(count))
    doc.header["$EXTMIN"] = (0, 0, 0)
    doc.header["$EXTMAX"] = (side, side, 1)
    thick = {"thickness": 1.0}
    for i in range(count):
        x = float(i % side)
        y = float(i // side)
        kind = i % 3
        if kind == 0:
            msp.add_line((x, y, 0), (x + 0.8, y + 0.5, 0.3))
        elif kind == 1:
            msp.add_circle((x + 0.5, y + 0.5, 0), 0.3)
        else:
            msp.add_line((x, y + 0.2, 0), (x + 0.7, y + 0.6, 0), dxfattribs=thick)
    doc.saveas(path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build(int(sys.argv[1]), sys.argv[2])
