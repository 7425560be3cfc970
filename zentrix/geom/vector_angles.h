#pragma once
// Directions and angles between vectors.
#include "hoxa/geometry.h"
#include "zentrix/geom/geom_tolerance.h"

namespace zentrix {

class GeomPlane;

// True when the two directions, each made unit and the second flipped to
// point the same way, differ by at most the tolerance's equal-vector value.
bool isParallel(const HxGeVector3d& a, const HxGeVector3d& b, const GeomTolerance& tolerance = defaultTolerance());

// The unsigned angle between a and b, in [0, pi]. A zero vector gives pi;
// rounding past the ends of the cosine's range gives 0 or pi.
double angleBetween(const HxGeVector3d& a, const HxGeVector3d& b);

// How far a turns to reach b counter-clockwise about reference, in [0, 2pi).
double angleAround(const HxGeVector3d& a, const HxGeVector3d& b, const HxGeVector3d& reference);

// The unit X axis of the frame whose Z axis is the given normal, by the same
// 1/64 rule the host uses for an entity's object coordinate system.
HxGeVector3d arbitraryAxis(const HxGeVector3d& normal);

// The direction of w in the plane's frame, counted from its u axis towards
// its v axis, in [0, 2pi). A direction perpendicular to the plane gives 3pi/2.
double angleInPlane(const HxGeVector3d& w, const GeomPlane& plane);

}  // namespace zentrix
