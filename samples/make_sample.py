#!/usr/bin/python3
"""Writes sample.dxf, the drawing run.sh shows: a small 3-D court of walls,
columns, a curved bench and a fountain, drawn only with lines, circles and arcs that have
a thickness, on two layers with colours of their own."""
import os
import sys

import ezdxf


def build(path):
    doc = ezdxf.new("R12")
    doc.header["$EXTMIN"] = (-1, -1, 0)
    doc.header["$EXTMAX"] = (21, 15, 7)
    doc.layers.add("WALLS", color=1)    # red
    doc.layers.add("COLUMNS", color=5)  # blue
    msp = doc.modelspace()

    walls = {"layer": "WALLS", "thickness": 3.0}
    # Three walls of the court and the two halves of the fourth, each drawn
    # in the direction that turns its lit side to a viewer in front and above.
    for start, end in [((0, 14), (0, 0)), ((20, 0), (0, 0)), ((20, 14), (20, 0)),
                       ((7, 14), (0, 14)), ((20, 14), (13, 14))]:
        msp.add_line(start + (0,), end + (0,), dxfattribs=walls)
    # A curved bench and a low curved step, both arcs with a thickness.
    msp.add_arc((10, 8, 0.6), 4, 180, 360, dxfattribs={"layer": "WALLS", "thickness": -0.6})
    msp.add_arc((10, 14, 0.3), 3, 180, 360, dxfattribs={"layer": "WALLS", "thickness": -0.3})

    # Columns are drawn down from their tops, so that their walls face out.
    columns = {"layer": "COLUMNS", "thickness": -5.0}
    for x, y in [(3, 3), (17, 3), (3, 11), (17, 11)]:
        msp.add_circle((x, y, 5), 1.0, dxfattribs=columns)
    # A fountain in the middle, in the layer's colour and in an own colour.
    msp.add_circle((10, 7, 0.8), 2.0, dxfattribs={"layer": "COLUMNS", "thickness": -0.8})
    msp.add_circle((10, 7, 2), 0.6, dxfattribs={"layer": "COLUMNS", "thickness": -2.0, "color": 3})
    # The paving, as plain lines on the ground.
    for i in range(1, 5):
        x = 4.0 * i
        msp.add_line((x, 0.5, 0), (x, 5, 0), dxfattribs={"layer": "COLUMNS", "color": 8})
    # A flag pole: a point raised by its thickness.
    msp.add_point((18.5, 12.5, 5), dxfattribs={"layer": "WALLS", "thickness": 2.0})
    doc.saveas(path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "sample.dxf"))
