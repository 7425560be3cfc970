#!/usr/bin/python3
"""Writes sample.dxf, the drawing run.sh shows: a small 3-D court of walls,
columns, a curved bench and a fountain, drawn with lines, circles and arcs that have
a thickness, on layers with colours of their own, with a roof over the back colonnade
(a polyface mesh), a dome on the fountain (a polygon mesh), a step at the gate (a
2-D solid with a thickness), a wide and bulged hedge with a thickness in front of the
court (a 2-D polyline), a rope hung between the columns (a 3-D polyline), the
court's name on the front wall (a text in the module's stroke font), lamp posts (one
block placed four times in different colours, sizes and turns) and rows of planters
outside the court (arrays of block references)."""
import math
import os
import sys

import ezdxf
from ezdxf.math import OCS


def build(path):
    doc = ezdxf.new("R12")
    doc.header["$EXTMIN"] = (-1, -5, 0)
    doc.header["$EXTMAX"] = (22, 15, 7)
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
    add_faces(doc, msp)
    add_polylines(msp)
    add_blocks(doc, msp)
    # The court's name on the outer face of the front wall, upright in the
    # plane of the wall (its normal points out, towards the viewer).
    face = (0, -1, 0)
    label = OCS(face).from_wcs((3.2, -0.02, 1.0))
    # On a layer of its own, so that a comparison with the host's picture
    # (which draws text in a font of its own) can leave it out.
    doc.layers.add("LABELS", color=2)
    msp.add_text("ZENTRIX COURT", dxfattribs={"layer": "LABELS", "height": 1.1, "extrusion": face,
                                              "insert": label})
    doc.saveas(path)


def add_polylines(msp):
    """A wide polyline with a bulge and a thickness, and a 3-D polyline."""
    # A hedge in front of the court: a wide 2-D polyline with a thickness,
    # tapering at its east end, bowed towards the court in the middle and
    # mitred where it turns at its west end.
    hedge = [(18, -2.5, 0.2, 0.8, 0), (13, -2.5, 0.8, 0.8, 0.5), (7, -2.5, 0.8, 0.8, 0),
             (2, -2.5, 0.8, 0.8, 0), (2, -1)]
    msp.add_polyline2d(hedge, format="xyseb", dxfattribs={"layer": "COLUMNS", "color": 3, "thickness": 1.0})
    # A rope hung between the tops of the columns: a closed 3-D polyline that
    # sags between them.
    tops = [(3, 3), (17, 3), (17, 11), (3, 11)]
    rope = []
    for (x0, y0), (x1, y1) in zip(tops, tops[1:] + tops[:1]):
        rope.append((x0, y0, 5))
        rope.append(((x0 + x1) / 2, (y0 + y1) / 2, 4.2))
    msp.add_polyline3d(rope, close=True, dxfattribs={"layer": "WALLS", "color": 2})


def add_blocks(doc, msp):
    """A lamp post and a planter, each defined once and placed several times."""
    doc.layers.add("FURNITURE", color=7)
    by_block = {"color": 0}  # takes the colour of each reference
    # A lamp post standing at its base point, its arm reaching out along +x:
    # a foot, a pole and an arm in the reference's colour, a yellow lamp.
    lamp = doc.blocks.new("LAMP_POST", base_point=(0, 0, 0))
    lamp.add_circle((0, 0, 0.3), 0.35, dxfattribs={**by_block, "thickness": -0.3})
    lamp.add_circle((0, 0, 3.6), 0.15, dxfattribs={**by_block, "thickness": -3.3})
    lamp.add_line((1.0, 0, 3.45), (0, 0, 3.45), dxfattribs={**by_block, "thickness": 0.15})
    lamp.add_circle((1.0, 0, 3.5), 0.35, dxfattribs={"color": 2, "thickness": -0.5})
    # Two tall ones by the front corners, their arms turned over the hedge,
    # and two smaller ones behind the bench, their arms turned towards the
    # fountain.
    for position, color, scale, rotation in [((0.8, -1.3), 6, 1.0, 300), ((19.2, -1.3), 7, 1.0, 240),
                                             ((7.0, 9.6), 4, 0.75, 330), ((13.0, 9.6), 30, 0.75, 210)]:
        msp.add_blockref("LAMP_POST", position + (0,), dxfattribs={
            "layer": "FURNITURE", "color": color, "xscale": scale, "yscale": scale, "zscale": scale,
            "rotation": rotation})
    # A square planter box in the reference's colour with a round green bush.
    planter = doc.blocks.new("PLANTER", base_point=(0, 0, 0))
    corners = [(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]
    for start, end in zip(corners, corners[1:] + corners[:1]):
        planter.add_line(start + (0,), end + (0,), dxfattribs={**by_block, "thickness": 0.6})
    planter.add_circle((0, 0, 1.3), 0.45, dxfattribs={"color": 3, "thickness": -0.7})
    # Rows of them: four along the outside of the east wall, three in front
    # of the hedge.
    east = msp.add_blockref("PLANTER", (21.3, 1.5, 0), dxfattribs={"layer": "FURNITURE", "color": 41})
    east.grid(size=(4, 1), spacing=(3.5, 1.0))
    front = msp.add_blockref("PLANTER", (5, -4.2, 0), dxfattribs={"layer": "FURNITURE", "color": 8})
    front.grid(size=(1, 3), spacing=(1.0, 5.0))


def add_faces(doc, msp):
    """The entities made of faces, each wound counter-clockwise seen from
    outside so that its lit side faces the viewer."""
    doc.layers.add("ROOF", color=30)  # orange
    # A gable roof over the back colonnade: two slopes and two gable ends.
    eaves = [(1.5, 9.5, 5), (18.5, 9.5, 5), (18.5, 14.5, 5), (1.5, 14.5, 5)]
    ridge = [(1.5, 12, 6.5), (18.5, 12, 6.5)]
    roof = msp.add_polyface(dxfattribs={"layer": "ROOF"})
    roof.append_faces([
        [eaves[0], eaves[1], ridge[1], ridge[0]],
        [eaves[2], eaves[3], ridge[0], ridge[1]],
        [eaves[0], ridge[0], eaves[3]],
        [eaves[1], eaves[2], ridge[1]],
    ])
    roof.optimize()

    # A dome on the fountain's column: rows of latitude from the rim up to
    # the pole, each round the column and closed.
    rows, columns, radius = 5, 12, 1.0
    dome = msp.add_polymesh(size=(rows, columns), dxfattribs={"layer": "COLUMNS", "color": 4})
    for m in range(rows):
        latitude = math.pi / 2 * m / (rows - 1)
        for n in range(columns):
            longitude = 2 * math.pi * n / columns
            ring = radius * math.cos(latitude)
            dome.set_mesh_vertex((m, n), (10 + ring * math.cos(longitude), 7 + ring * math.sin(longitude),
                                          2 + radius * math.sin(latitude)))
    dome.close(m_close=False, n_close=True)

    # A step through the gate in the back wall: a solid raised by its
    # thickness, its corners in the order that turns its top's normal up.
    msp.add_solid([(7.5, 15.5), (12.5, 15.5), (7.5, 13.5), (12.5, 13.5)],
                  dxfattribs={"layer": "WALLS", "color": 8, "thickness": 0.3})


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "sample.dxf"))
