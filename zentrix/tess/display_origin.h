#pragma once
// The scene's display lists hold their vertices relative to one origin near
// the drawing: OpenGL keeps vertices and matrices in single precision, whose
// steps are half a unit at survey coordinates of millions, so a small circle
// there would come out as a stepped blob. The subtraction is done in double
// as vertices are emitted (gl_emit.h), and the projection adds the origin
// back in double before it is loaded, so that only small numbers ever reach
// OpenGL.
//
// Block definitions are shared by every reference and hold block
// coordinates; they are emitted without the origin (EmitOffsetScope), and a
// reference's placement is reduced by the origin instead.
#include <optional>

#include "hoxa/geometry.h"

namespace zentrix {

// The origin of the scene's lists; (0, 0, 0) for a drawing near the world
// origin. It changes only while no list depends on it.
const HxGePoint3d& displayOrigin();
void setDisplayOrigin(const HxGePoint3d& origin);

// The origin for a drawing within the given box: its centre, rounded to a
// power of two at least twice the box's size, so that a drawing around the
// world origin keeps (0, 0, 0) and the origin does not wander with small
// changes of the box. Nothing for an empty box or one of the host's "no
// extents" markers.
std::optional<HxGePoint3d> displayOriginFor(const HxGePoint3d& minPoint, const HxGePoint3d& maxPoint);

}  // namespace zentrix
