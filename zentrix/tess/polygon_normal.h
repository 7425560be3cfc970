#pragma once
// The normal a filled primitive is issued with when the triangle its routine
// takes the normal from has no area (coincident or collinear corners).
#include "hoxa/geometry.h"

namespace zentrix {

// Newell's normal of the polygon through the vertices in the order they are
// drawn, made unit: it agrees with the winding whenever the polygon has any
// area at all. A polygon without area gets the world Z axis, so that GL is
// never handed a zero or undefined normal.
HxGeVector3d polygonNormal(const HxGePoint3d* vertices, int count);

}  // namespace zentrix
