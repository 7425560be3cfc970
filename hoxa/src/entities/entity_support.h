#pragma once
// What the entity kinds share: checked setters, object coordinate systems,
// arc stepping, extents of curves and the drawing of planar segment chains
// (2-D and light-weight polylines).
#include <cmath>
#include <vector>

#include "hoxa/db_entity.h"
#include "hoxa/db_extents.h"
#include "hoxa/geometry.h"
#include "hoxa/gi_drawing.h"

namespace hoxa::entities {

constexpr double kTwoPi = 6.283185307179586;
// Arcs and curves are never cut into more pieces than this, whatever the
// deviation asked for.
constexpr int kMaxCurveSegments = 1024;

inline bool allFinite(double v) { return std::isfinite(v); }
inline bool allFinite(const HxGePoint3d& p) { return allFinite(p.x) && allFinite(p.y) && allFinite(p.z); }
inline bool allFinite(const HxGeVector3d& v) { return allFinite(v.x) && allFinite(v.y) && allFinite(v.z); }

// A normal as entities keep it: unit length, world Z for a zero or broken one.
HxGeVector3d unitNormal(const HxGeVector3d& normal);

// Object coordinates of a normal to world and back.
HxGePoint3d ocsToWorld(const HxGeVector3d& normal, const HxGePoint3d& point);
HxGePoint3d worldToOcs(const HxGeVector3d& normal, const HxGePoint3d& point);
// The X and Y axes of the object coordinate system of a normal.
void ocsAxes(const HxGeVector3d& normal, HxGeVector3d& xAxis, HxGeVector3d& yAxis);

// Runs a setter body when the entity may be changed; the value checks come first.
template <typename Entity, typename Apply>
Hoxa::ErrorStatus change(Entity& entity, bool valid, Apply apply) {
  if (!valid) return Hoxa::eInvalidInput;
  if (!entity.assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  apply();
  return Hoxa::eOk;
}

// How many chords stand for an arc of this radius and sweep so that none
// strays further than the deviation from it; at least 1.
int arcSegmentCount(double radius, double sweep, double deviation);
// The deviation the context asks for near a point, with a sane fallback
// when it answers nothing usable.
double contextDeviation(const HxGiDrawContext* context, const HxGePoint3d& near, double size);

// The point at an angle of the arc with centre, radius and OCS axes.
inline HxGePoint3d arcPoint(const HxGePoint3d& center, double radius, const HxGeVector3d& xAxis,
                            const HxGeVector3d& yAxis, double angle) {
  return center + xAxis * (radius * std::cos(angle)) + yAxis * (radius * std::sin(angle));
}
// Sweep from start to end counter-clockwise, in (0, 2π]; equal angles sweep 0.
double ccwSweep(double startAngle, double endAngle);
// Exact box of an arc (a whole circle with sweep 2π).
void addArcExtents(HxDbExtents& extents, const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                   double startAngle, double sweep);
// The box of a set of points moved along the extrusion offset too.
void addExtruded(HxDbExtents& extents, const HxDbExtents& base, const HxGeVector3d& offset);

// One vertex of a planar chain in object coordinates: the segment that
// starts at it takes its widths and bulge.
struct ChainVertex {
  HxGePoint2d point;
  double startWidth = 0.0;
  double endWidth = 0.0;
  double bulge = 0.0;
};

struct Chain {
  std::vector<ChainVertex> vertices;
  bool closed = false;
  // A dashed linetype runs on through the vertices (linetype generation);
  // otherwise its pattern starts again at each vertex.
  bool linetypeGeneration = false;
  HxGeVector3d normal{0, 0, 1};
  double elevation = 0.0;
  double thickness = 0.0;
};

// The arc of a bulged segment in object coordinates: centre, radius and the
// angles it runs between counter-clockwise. false for a straight segment or
// coincident end points.
bool bulgeArc(const HxGePoint2d& p0, const HxGePoint2d& p1, double bulge, HxGePoint2d& center, double& radius,
              double& startAngle, double& endAngle);
// Thin segments become polylines and arcs, wide ones filled polygons; a
// thickness repeats the outline at the top and joins the two. Straight thin
// segments in a row are one polyline, unless a dashed linetype is in force
// and the chain has no linetype generation: then each is its own, so that
// its dashes start at its first vertex.
bool drawChain(HxGiDrawContext* context, const Chain& chain);
void addChainExtents(HxDbExtents& extents, const Chain& chain);

// Helpers of transformBy: a direction through the linear part.
inline HxGeVector3d transformVector(const HxGeMatrix3d& m, const HxGeVector3d& v) { return m.applyToVector(v); }
// The factor a similarity transformation scales lengths by in the plane of
// the normal, or a negative value when it does not keep circles circles.
double planeScale(const HxGeMatrix3d& m, const HxGeVector3d& normal);
// Turns an extrusion normal with the transformation and scales the
// thickness along it.
void transformNormal(const HxGeMatrix3d& m, HxGeVector3d& normal, double& thickness);
// The angle of a world direction in the OCS of a normal.
double angleInOcs(const HxGeVector3d& normal, const HxGeVector3d& direction);

}  // namespace hoxa::entities
