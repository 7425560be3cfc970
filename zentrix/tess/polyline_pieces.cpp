/*
 * Computes the corners, flat faces and curved bands of wide polyline segments and emits them as GL
 * primitives. A PolylinePlane supplies the axes, angles and extrusion that the other routines
 * measure and offset with; it is not changed once constructed. Straight pieces are built in two
 * steps: a corner routine yields left and right points, and drawWideQuad spans two such pairs. For
 * bulged pieces bulgeToArc must succeed first, since drawWideArc walks the arc it fills in and
 * hands back the band's end corners. Render mode decides between filled faces with normals and
 * plain outlines.
 */
#include "zentrix/tess/polyline_pieces.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "hoxa/coordinates.h"
#include "zentrix/geom/geom_linear.h"
#include "zentrix/geom/vector_angles.h"
#include "zentrix/tess/curve_segmentation.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/segment_count.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

// The identity set up beforehand supplies the world axes if ocsMatrix writes nothing, which is why
// its result is not looked at.
OcsMatrix ocsOrWorld(const HxGeVector3d& normal) {
  OcsMatrix ocs{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  ocsMatrix(normal, ocs);
  return ocs;
}

// Rows 0, 1 and 2 of the matrix are read as the X axis, Y axis and normal; the fourth column is
// left out.
HxGeVector3d row(const OcsMatrix& m, int i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }

// One long side of a wide segment, or in edgesMeetLine the line that such a side is to meet.
struct Edge {
  HxGePoint3d start;
  HxGePoint3d end;
};

// The edge on the left (side +1) or right (side -1) of a segment.
Edge edgeOf(const SegmentEnds& segment, double startWidth, double endWidth, int side, const PolylinePlane& plane) {
  // A quarter turn from the direction points left, three quarters point right. For a segment along
  // the X axis with width 2 the edges therefore lie at y = +1 and y = -1.
  const double angle = plane.directionAngle(segment.direction()) + (side > 0 ? kQuarterTurn : kQuarterTurn + kHalfTurn);
  return {segment.start + plane.offsetAt(startWidth * 0.5, angle), segment.end + plane.offsetAt(endWidth * 0.5, angle)};
}

// Where the lines through the two edges cross, beyond their ends too. Edges
// along one line meet only where one ends and the other starts; other
// parallel edges do not meet.
bool edgesMeet(const Edge& a, const Edge& b, HxGePoint3d& where) {
  const GeomSegment first(a.start, a.end);
  const GeomSegment second(b.start, b.end);
  // For lines that are not parallel, intersect has to fill this in even when it answers false,
  // because the value is still used further down.
  HxGePoint3d crossing;
  if (first.intersect(second, crossing)) {
    where = crossing;
    return true;
  }
  // Leaves where untouched, so callers must put a usable corner there before the call.
  if (isParallel(a.end - a.start, b.end - b.start)) return false;
  // Not parallel: the crossing lies outside one of the edges, which is what
  // a mitre wants.
  where = crossing;
  return true;
}

// Squares the end off: both corners lie half the width from the point, perpendicular to the
// segment's direction even if its width tapers.
CornerPair cornersAt(const HxGePoint3d& at, const SegmentEnds& segment, double width, const PolylinePlane& plane) {
  const double angle = plane.directionAngle(segment.direction()) + kQuarterTurn;
  const double h = width * 0.5;
  return {at + plane.offsetAt(h, angle), at + plane.offsetAt(h, angle + kHalfTurn)};
}

// One flat face: a fan under one normal in render mode, an outline
// otherwise. A face without area takes the fallback normal.
void drawFace(const HxGePoint3d* corners, int count, const HxGeVector3d& normal) {
  // The fan splits a quadrilateral along the diagonal from its first corner to its third, so the
  // order of the corners also fixes the winding.
  if (tessellationFillsSurfaces()) {
    emitBegin(GL_TRIANGLE_FAN);
    emitNormal(normal);
    noteSurfaceEmitted();
  } else {
    emitBegin(GL_LINE_LOOP);
  }
  for (int i = 0; i < count; ++i) emitVertex(corners[i]);
  emitEnd();
}

// Presets the fallback and lets faceNormal overwrite it. Callers here name the corners in the
// reverse of the order they are drawn in, which is what makes the normal agree with the winding.
HxGeVector3d normalOr(const HxGePoint3d& p, const HxGePoint3d& q, const HxGePoint3d& r, const HxGeVector3d& fallback) {
  HxGeVector3d normal = fallback;
  faceNormal(p, q, r, normal);
  return normal;
}

// Compares without tolerance: a width of zero offsets both corners by nothing, which puts them on
// the very same point.
bool sameExactly(const HxGePoint3d& a, const HxGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void drawQuadFace(const HxGePoint3d& a, const HxGePoint3d& b, const HxGePoint3d& c, const HxGePoint3d& d,
                  const HxGeVector3d& normal) {
  const HxGePoint3d corners[4] = {a, b, c, d};
  drawFace(corners, 4, normal);
}

// The base or the top of a band: a strip in render mode, otherwise its
// outline and the lines across it at every step.
void drawBandFace(const std::vector<HxGePoint3d>& q, int k, const HxGeVector3d& fallback) {
  if (tessellationFillsSurfaces()) {
    HxGeVector3d normal = fallback;
    if (distinctPoints(q[0], q[1], q[2])) {
      faceNormal(q[0], q[1], q[2], normal);
    } else {
      faceNormal(q[0], q[1], q[3], normal);
    }
    emitBegin(GL_TRIANGLE_STRIP);
    emitNormal(normal);
    noteSurfaceEmitted();
    // Even indices hold the outer edge and odd ones the inner, so k steps use 2k + 2 points and
    // give 2k triangles.
    for (int i = 0; i <= k; ++i) {
      emitVertex(q[2 * i + 1]);
      emitVertex(q[2 * i]);
    }
    emitEnd();
    return;
  }
  // Runs out along the outer edge and back along the inner; the loop's own closing line is the one
  // across the start.
  emitBegin(GL_LINE_LOOP);
  for (int i = 0; i <= k; ++i) emitVertex(q[2 * i]);
  for (int i = k; i >= 0; --i) emitVertex(q[2 * i + 1]);
  emitEnd();
  for (int i = 1; i <= k; ++i) {
    emitBegin(GL_LINES);
    emitVertex(q[2 * i]);
    emitVertex(q[2 * i + 1]);
    emitEnd();
  }
}

}  // namespace

// The normal is taken from the matrix, not from the argument, so it matches the axes. A thickness
// that is not finite becomes zero, which keeps the extrusion finite and selects the flat drawing.
// The plane may pass through the origin because only directions are measured in it.
PolylinePlane::PolylinePlane(const HxGeVector3d& normal, double thickness)
    : ocs_(ocsOrWorld(normal)), thickness_(std::isfinite(thickness) ? thickness : 0.0) {
  xAxis_ = row(ocs_, 0);
  yAxis_ = row(ocs_, 1);
  normal_ = row(ocs_, 2);
  plane_ = GeomPlane(HxGePoint3d(), xAxis_, yAxis_);
  extrusion_ = normal_ * thickness_;
}

double PolylinePlane::directionAngle(const HxGeVector3d& v) const { return angleInPlane(v, plane_); }

HxGeVector3d PolylinePlane::offsetAt(double length, double angle) const {
  return (xAxis_ * std::cos(angle) + yAxis_ * std::sin(angle)) * length;
}

CornerPair segmentStartCorners(const SegmentEnds& segment, double width, const PolylinePlane& plane) {
  return cornersAt(segment.start, segment, width, plane);
}

CornerPair segmentEndCorners(const SegmentEnds& segment, double width, const PolylinePlane& plane) {
  return cornersAt(segment.end, segment, width, plane);
}

CornerPair edgesMeetLine(const SegmentEnds& line, const SegmentEnds& segment, double startWidth, double endWidth,
                         const PolylinePlane& plane) {
  const Edge across{line.start, line.end};
  const Edge left = edgeOf(segment, startWidth, endWidth, +1, plane);
  const Edge right = edgeOf(segment, startWidth, endWidth, -1, plane);
  // The starts are preset because edgesMeet writes nothing for an edge that runs parallel to the
  // line beside it.
  CornerPair corners{left.start, right.start};
  edgesMeet(left, across, corners.left);
  edgesMeet(right, across, corners.right);
  return corners;
}

// With widths of 2, let b run from (0,0) to (10,0) and a from there to (10,10). The left edges y =
// 1 and x = 9 cross at (9,1), the right edges y = -1 and x = 11 at (11,-1).
CornerPair miterCorners(const PolylinePlane& plane, const SegmentEnds& a, const SegmentEnds& b, double aStartWidth,
                        double aEndWidth, double bStartWidth, double bEndWidth) {
  const Edge aLeft = edgeOf(a, aStartWidth, aEndWidth, +1, plane);
  const Edge aRight = edgeOf(a, aStartWidth, aEndWidth, -1, plane);
  const Edge bLeft = edgeOf(b, bStartWidth, bEndWidth, +1, plane);
  const Edge bRight = edgeOf(b, bStartWidth, bEndWidth, -1, plane);
  CornerPair corners{bLeft.end, bRight.end};
  edgesMeet(aLeft, bLeft, corners.left);
  edgesMeet(aRight, bRight, corners.right);
  return corners;
}

bool joinMitres(const PolylinePlane& plane, const SegmentEnds& a, const SegmentEnds& b) {
  // Turns the change of direction into the signed interior angle. Straight on gives 0 and becomes
  // 180 degrees, which mitres; a turn of 170 degrees becomes -10, whose size is below the limit,
  // so the joint stays square.
  double delta = plane.directionAngle(a.direction()) - plane.directionAngle(b.direction());
  delta = delta > 0.0 ? delta - kHalfTurn : delta + kHalfTurn;
  return std::fabs(delta) > kMitreLimit;
}

void drawWideQuad(const PolylinePlane& plane, const CornerPair& start, const CornerPair& end) {
  const HxGePoint3d& l0 = start.left;
  const HxGePoint3d& r0 = start.right;
  const HxGePoint3d& l1 = end.left;
  const HxGePoint3d& r1 = end.right;
  const HxGeVector3d down = -plane.normal();
  // With no width at the start, l0, r0 and l1 span no area, so the normal comes from the triangle
  // at the other end. The top does the same with its end corners.
  const HxGeVector3d baseNormal = sameExactly(l0, r0) ? normalOr(l1, r0, r1, down) : normalOr(l0, r0, l1, down);
  drawQuadFace(l0, l1, r1, r0, baseNormal);
  if (nearlyEqual(plane.thickness(), 0.0)) return;

  const HxGeVector3d& d = plane.extrusion();
  const HxGePoint3d l0t = l0 + d;
  const HxGePoint3d r0t = r0 + d;
  const HxGePoint3d l1t = l1 + d;
  const HxGePoint3d r1t = r1 + d;
  const HxGeVector3d up = plane.normal();
  // An end without width makes this face collapse to a line, and its normal is then the plane's.
  drawQuadFace(l0t, l0, r0, r0t, normalOr(l0t, r0t, r0, up));
  drawQuadFace(l0t, l1t, l1, l0, normalOr(l1t, l0t, l0, up));
  drawQuadFace(l1t, r1t, r1, l1, normalOr(l1t, l1, r1, up));
  drawQuadFace(r0, r0t, r1t, r1, normalOr(r1, r1t, r0t, up));
  const HxGeVector3d topNormal = sameExactly(r1t, l1t) ? normalOr(r1t, r0t, l0t, up) : normalOr(l1t, r1t, r0t, up);
  drawQuadFace(l1t, l0t, r0t, r1t, topNormal);
}

BandCorners drawWideArc(const GeomArc& arc, const PolylinePlane& plane, double startWidth, double endWidth,
                        double bulge) {
  const double radius = arc.radius();
  // The arc itself runs counter-clockwise, so a negative bulge is walked from its end angle back
  // with a negative sweep. That keeps startWidth at the segment's first vertex.
  const double from = bulge >= 0.0 ? arc.startAngle() : arc.endAngle();
  const double sweep = bulge >= 0.0 ? arc.endAngle() - arc.startAngle() : arc.startAngle() - arc.endAngle();
  // The step count has to be at least 1, as both steps below divide by it.
  const int k = static_cast<int>(arcSegmentCount(circleSegmentCount(radius), sweep));
  const double angleStep = sweep / k;
  // Either edge takes half of the change in width. From width 2 to 6 in four steps this is 0.5,
  // taking the outer edge from radius + 1 to radius + 3.
  const double widthStep = (endWidth - startWidth) * 0.5 / k;

  const HxGePoint3d center = arc.center();
  const HxGeVector3d u = arc.referenceAxis();
  const HxGeVector3d v = arc.normal().crossProduct(u);
  std::vector<HxGePoint3d> q(static_cast<std::size_t>(2 * k + 2));
  double angle = from;
  double outerRadius = radius + startWidth * 0.5;
  double innerRadius = radius - startWidth * 0.5;
  for (int i = 0; i <= k; ++i) {
    const HxGeVector3d towards = u * std::cos(angle) + v * std::sin(angle);
    q[2 * i] = center + towards * outerRadius;
    q[2 * i + 1] = center + towards * innerRadius;
    angle += angleStep;
    outerRadius += widthStep;
    innerRadius -= widthStep;
  }

  // Walking counter-clockwise the centre lies on the left.
  BandCorners corners;
  if (bulge >= 0.0) {
    corners = {{q[1], q[0]}, {q[2 * k + 1], q[2 * k]}};
  } else {
    corners = {{q[0], q[1]}, {q[2 * k], q[2 * k + 1]}};
  }

  const HxGeVector3d up = plane.normal();
  drawBandFace(q, k, up);
  if (nearlyEqual(plane.thickness(), 0.0)) return corners;

  std::vector<HxGePoint3d> t(q.size());
  // Keeps the indices of the base, so t[j] lies straight above or below q[j] along the extrusion.
  for (std::size_t j = 0; j < q.size(); ++j) t[j] = q[j] + plane.extrusion();
  drawBandFace(t, k, up);

  if (tessellationFillsSurfaces()) {
    // The outer wall uses the even indices and the inner wall the odd ones; both stop one step
    // early because they reach ahead to index + 2.
    for (int j = 0; j <= 2 * k - 2; j += 2) {
      const HxGeVector3d normal = distinctPoints(t[j], t[j + 2], q[j + 2]) ? normalOr(t[j], t[j + 2], q[j + 2], up)
                                                                          : normalOr(q[j + 2], q[j], t[j], up);
      drawQuadFace(q[j + 2], t[j + 2], t[j], q[j], normal);
    }
    for (int g = 1; g <= 2 * k - 1; g += 2) {
      const HxGeVector3d normal = distinctPoints(t[g + 2], t[g], q[g]) ? normalOr(t[g + 2], t[g], q[g], up)
                                                                      : normalOr(q[g], q[g + 2], t[g + 2], up);
      drawQuadFace(q[g], t[g], t[g + 2], q[g + 2], normal);
    }
  } else {
    // The last point, 2k + 1, is left out here; its upright is an edge of the end face drawn
    // below.
    for (int j = 0; j <= 2 * k; ++j) {
      emitBegin(GL_LINES);
      emitVertex(q[j]);
      emitVertex(t[j]);
      emitEnd();
    }
  }
  const int e = 2 * k;
  drawQuadFace(q[0], t[0], t[1], q[1], normalOr(t[1], t[0], q[0], up));
  drawQuadFace(q[e + 1], t[e + 1], t[e], q[e], normalOr(q[e], t[e], t[e + 1], up));
  return corners;
}

bool bulgeToArc(const PolylinePlane& plane, double elevation, const HxGePoint3d& startObject,
                const HxGePoint3d& endObject, const HxGePoint3d& startWorld, const HxGePoint3d& endWorld,
                double bulge, GeomArc& arc) {
  const double b = std::fabs(bulge);
  const hds_point p0 = {startObject.x, startObject.y, startObject.z};
  const hds_point p1 = {endObject.x, endObject.y, endObject.z};
  const double d = hds_distance(p1, p0);
  // The bulge is the arc's height over half its chord. A chord of 4 with bulge 0.5 gives height 1,
  // radius (1 + 4) / 2 = 2.5 and ratio 2.5.
  const double sagitta = d * 0.5 * b;
  const double radius = (sagitta * sagitta + (d * 0.5) * (d * 0.5)) / (2.0 * sagitta);
  const double ratio = radius / sagitta;
  // Coinciding vertices have already divided zero by zero above; the negated comparison rejects
  // NaN as well as zero.
  if (!(sagitta > 0.0) || !std::isfinite(radius) || !std::isfinite(ratio)) return false;

  // Points from the chord's middle to the arc's apex, right of the chord for a positive bulge.
  // From (0,0) to (4,0) with bulge 0.5 the apex is (2,-1) and the centre (2,1.5).
  const double phi = (bulge > 0.0 ? hds_angle(p1, p0) : hds_angle(p0, p1)) + kQuarterTurn;
  const double mx = (startObject.x + endObject.x) * 0.5;
  const double my = (startObject.y + endObject.y) * 0.5;
  const HxGePoint3d apex = plane.toWorld(HxGePoint3d(mx + sagitta * std::cos(phi), my + sagitta * std::sin(phi), elevation));
  const HxGePoint3d chordMiddle(0.5 * (startWorld.x + endWorld.x), 0.5 * (startWorld.y + endWorld.y),
                                0.5 * (startWorld.z + endWorld.z));
  const HxGePoint3d center = apex + (chordMiddle - apex) * ratio;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return false;

  const double a0 = plane.directionAngle(startWorld - center);
  const double a1 = plane.directionAngle(endWorld - center);
  // Swapping the angles for a negative bulge keeps the arc counter-clockwise; drawWideArc undoes
  // the swap from the bulge's sign, so both need the same bulge.
  if (bulge > 0.0) {
    arc.setArc(center, plane.normal(), plane.xAxis(), radius, a0, a1);
  } else {
    arc.setArc(center, plane.normal(), plane.xAxis(), radius, a1, a0);
  }
  return true;
}

// Adds or subtracts a single half turn, so the angle must lie between -pi and 2 pi. For example,
// 4.0 becomes about 0.858 and -1.0 about 2.142.
double foldToHalfTurn(double angle) {
  if (angle < 0.0) return angle + 3.1415927;
  if (angle > 3.1415927) return angle - 3.1415927;
  return angle;
}

}  // namespace zentrix
