#pragma once
// The pieces a wide 2-D polyline is drawn from: the corners of a segment's
// width at its ends, where its offset edges meet a line or a neighbour's
// edges, the flat or extruded quadrilateral between two corner pairs, the
// curved band of a wide bulged segment, and the arc a bulge stands for.
//
// Corner pairs are (left, right): left lies counter-clockwise from the
// segment's direction when seen from the side the polyline's normal points
// to. Every point is in world coordinates.
#include "hoxa/geometry.h"
#include "zentrix/geom/geom_arc.h"
#include "zentrix/geom/geom_plane.h"
#include "zentrix/tess/tess_math.h"

namespace zentrix {

inline constexpr double kHalfTurn = 3.14159265;
inline constexpr double kQuarterTurn = 1.570796325;
// Joints whose interior angle is at most this (28 degrees) get square ends
// instead of a mitre, whose point would lie far off.
inline constexpr double kMitreLimit = kFullTurn * 0.002777777777777778 * 28;

struct CornerPair {
  HxGePoint3d left;
  HxGePoint3d right;
};

struct SegmentEnds {
  HxGePoint3d start;
  HxGePoint3d end;
  HxGeVector3d direction() const { return end - start; }
};

// The plane of a 2-D polyline: its normal, the axes of its object coordinate
// system, and the offset of its thickness. A normal that cannot be made unit
// is taken as the world Z axis.
class PolylinePlane {
 public:
  PolylinePlane(const HxGeVector3d& normal, double thickness);

  // Counter-clockwise about the normal from the object X axis, in [0, 2pi).
  double directionAngle(const HxGeVector3d& v) const;
  // length x (cos angle x X + sin angle x Y).
  HxGeVector3d offsetAt(double length, double angle) const;
  HxGePoint3d toWorld(const HxGePoint3d& objectPoint) const { return transformPoint(objectPoint, ocs_); }

  const HxGeVector3d& normal() const { return normal_; }
  const HxGeVector3d& xAxis() const { return xAxis_; }
  double thickness() const { return thickness_; }
  // thickness x unit normal.
  const HxGeVector3d& extrusion() const { return extrusion_; }

 private:
  HxGeVector3d normal_;
  HxGeVector3d xAxis_;
  HxGeVector3d yAxis_;
  OcsMatrix ocs_;
  GeomPlane plane_;
  double thickness_;
  HxGeVector3d extrusion_;
};

CornerPair segmentStartCorners(const SegmentEnds& segment, double width, const PolylinePlane& plane);
CornerPair segmentEndCorners(const SegmentEnds& segment, double width, const PolylinePlane& plane);

// Where the segment's left and right edges (half the start width off the
// start, half the end width off the end) meet the line through line.start
// and line.end. An edge parallel to the line keeps its own start.
CornerPair edgesMeetLine(const SegmentEnds& line, const SegmentEnds& segment, double startWidth, double endWidth,
                         const PolylinePlane& plane);

// Where a's left edge meets b's left edge, and a's right edge b's right
// edge, however far beyond the edges' ends. Edges that are parallel but do
// not continue each other give the corner where b's edge ends.
CornerPair miterCorners(const PolylinePlane& plane, const SegmentEnds& a, const SegmentEnds& b, double aStartWidth,
                        double aEndWidth, double bStartWidth, double bEndWidth);

// Whether the joint of a segment a that follows b is open enough to mitre.
bool joinMitres(const PolylinePlane& plane, const SegmentEnds& a, const SegmentEnds& b);

// The quadrilateral from the corner pair where a piece starts to the one
// where it ends; with a thickness also its four sides and its top. Shaded
// faces in render mode, outlines in the other modes.
void drawWideQuad(const PolylinePlane& plane, const CornerPair& start, const CornerPair& end);

struct BandCorners {
  CornerPair start;
  CornerPair end;
};

// The band of a wide bulged segment along arc, walked from the segment's
// start vertex to its end vertex with the width changing evenly, extruded by
// the plane's thickness. Answers its corner pairs at both ends.
BandCorners drawWideArc(const GeomArc& arc, const PolylinePlane& plane, double startWidth, double endWidth,
                        double bulge);

// The arc of a bulged segment between two vertices (object positions
// startObject and endObject, world positions startWorld and endWorld), running
// counter-clockwise about the normal. False when the arc cannot be formed
// (coinciding vertices, or a bulge so slight that the radius overflows).
bool bulgeToArc(const PolylinePlane& plane, double elevation, const HxGePoint3d& startObject,
                const HxGePoint3d& endObject, const HxGePoint3d& startWorld, const HxGePoint3d& endWorld,
                double bulge, GeomArc& arc);

// The angle brought into [0, pi], as a line's direction without its sense.
double foldToHalfTurn(double angle);

}  // namespace zentrix
