#pragma once
// Constants and small vector routines shared by every tessellation routine.
// They work in plain doubles on the host's value types and deliberately use
// their own thresholds rather than the geometry library's tolerance.
#include "hoxa/geometry.h"

namespace zentrix {

// Arc code's full turn: sweeps are normalised and full circles detected
// against this value, not against 2*pi.
inline constexpr double kFullTurn = 6.2831853;
// Fraction of a segment above which an arc's segment count is rounded up.
inline constexpr double kRoundingThreshold = 0.9;
// Turns radius x zoom / view height into the index of the circle table (1/13.6468).
inline constexpr double kScaleDivisor = 0.07327725180994811;
inline constexpr double kZeroTolerance = 6.5e-16;
inline constexpr double kShortestNormalisableLength = 1e-06;
inline constexpr double kArbitraryAxisThreshold = 0.015625;
// A squared distance: triangles with closer corners are left out.
inline constexpr double kDistinctPointLimit = 1e-05;
inline constexpr double kDeviationViewFactor = 0.001;
inline constexpr double kDeviationSizeFactor = 0.0005;

// A transformation of row vectors: p' = p.x*row0 + p.y*row1 + p.z*row2 + row3.
// Laid out this way it is also the column-major array OpenGL takes.
struct OcsMatrix {
  double m[4][4];
};

bool nearlyEqual(double a, double b);

// output = v / |v|; fails, leaving output alone, when |v| is below the
// shortest normalisable length.
bool unitVector(const HxGeVector3d& v, HxGeVector3d& output);

// The unit normal (p - q) x (r - q), the right-hand normal of r -> q -> p;
// fails like unitVector for a triangle without area.
bool faceNormal(const HxGePoint3d& p, const HxGePoint3d& q, const HxGePoint3d& r, HxGeVector3d& output);

// True when every pair of the three points is at least the distinct-point
// limit apart in squared distance.
bool distinctPoints(const HxGePoint3d& p, const HxGePoint3d& q, const HxGePoint3d& r);

// Rows X, Y, Z of the object coordinate system of n by the host's
// arbitrary-axis rule, and a zero origin row. Fails, leaving output alone,
// when n cannot be normalised.
bool ocsMatrix(const HxGeVector3d& n, OcsMatrix& output);

HxGePoint3d transformPoint(const HxGePoint3d& p, const OcsMatrix& m);

// The offset of an extrusion by thickness t along normal n: t times the unit
// normal, taken through the object coordinate system of n. A normal that
// cannot be normalised extrudes along the world Z axis.
HxGeVector3d extrusionOffset(double thickness, const HxGeVector3d& normal);

}  // namespace zentrix
