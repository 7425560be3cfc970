#pragma once
// Lines and points as OpenGL primitives, into the display list being
// compiled. Like the arc routines they emit only glBegin/glEnd blocks with
// normals and vertices in world coordinates.
#include "hoxa/geometry.h"
#include "zentrix/geom/geom_linear.h"

namespace zentrix {

// A segment extruded by thickness along extrusionNormal: a plain line when the
// thickness is (nearly) zero, otherwise the four-sided face between the
// segment and its offset, shaded in render mode and outlined in the others.
// A segment whose ends coincide is drawn as a point.
void drawLine(const GeomSegment& segment, double thickness, const HxGeVector3d& extrusionNormal);

// A point: without thickness a short tick towards (+1, +1, +1), whatever the
// view and the normal, so that it shows at all; with thickness the line of
// its extrusion. The same in every display mode.
void drawPoint(const HxGePoint3d& position, double thickness, const HxGeVector3d& extrusionNormal);

}  // namespace zentrix
