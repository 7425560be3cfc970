#pragma once
// Circles and arcs as OpenGL primitives, into the display list being
// compiled. The caller has issued the colour; these routines only emit
// glBegin/glEnd blocks with normals and vertices in world coordinates.
#include "hoxa/geometry.h"
#include "zentrix/geom/geom_arc.h"

namespace zentrix {

// One line strip along the arc, the same in every display mode.
void drawArc(const GeomArc& arc);

// A circle or arc extruded by thickness along extrusionNormal: the base
// curve, and unless the thickness is (nearly) zero the top curve and the
// walls. In render mode a full circle's base and top become discs and the
// walls a shaded strip, with normals that face into the solid for a positive
// thickness and out of it for a negative one.
void drawExtrudedArc(const GeomArc& arc, double thickness, const HxGeVector3d& extrusionNormal);

}  // namespace zentrix
