/*
 * Reads the defining values of a line, point, circle or arc from the host entity and passes them
 * to the tessellation functions. The common build in GeometryDisplay calls isOfHostKind first and
 * tessellate only when it holds, with the recording already open, so these methods neither open
 * nor close anything.
 */
#include "zentrix/model/curve_displays.h"

#include "hoxa/db_curves.h"
#include "hoxa/db_point.h"
#include "zentrix/geom/geom_arc.h"
#include "zentrix/geom/geom_linear.h"
#include "zentrix/geom/point_equality.h"
#include "zentrix/tess/arc_tessellation.h"
#include "zentrix/tess/line_point_tessellation.h"

namespace zentrix {

// The build tests the kind before it tessellates, so the casts hold.

bool LineDisplay::isOfHostKind(const HxDbEntity& entity) const { return HxDbLine::cast(&entity) != nullptr; }

void LineDisplay::tessellate(const HxDbEntity& entity) {
  const HxDbLine& line = *HxDbLine::cast(&entity);
  const HxGePoint3d start = line.startPoint();
  const HxGePoint3d end = line.endPoint();
  // Coinciding ends give a segment no direction, so they are handled before a GeomSegment is made;
  // thickness and normal still apply to the point.
  if (start == end) {
    drawPoint(start, line.thickness(), line.normal());
    return;
  }
  const GeomSegment segment(start, end);
  drawLine(segment, line.thickness(), line.normal());
}

bool PointDisplay::isOfHostKind(const HxDbEntity& entity) const { return HxDbPoint::cast(&entity) != nullptr; }

void PointDisplay::tessellate(const HxDbEntity& entity) {
  const HxDbPoint& point = *HxDbPoint::cast(&entity);
  drawPoint(point.position(), point.thickness(), point.normal());
}

bool CircleDisplay::isOfHostKind(const HxDbEntity& entity) const {
  return HxDbCircle::cast(&entity) != nullptr;
}

void CircleDisplay::tessellate(const HxDbEntity& entity) {
  const HxDbCircle& circle = *HxDbCircle::cast(&entity);
  const GeomArc arc(circle.center(), circle.normal(), circle.radius());
  drawExtrudedArc(arc, circle.thickness(), circle.normal());
}

bool ArcDisplay::isOfHostKind(const HxDbEntity& entity) const { return HxDbArc::cast(&entity) != nullptr; }

void ArcDisplay::tessellate(const HxDbEntity& entity) {
  const HxDbArc& hostArc = *HxDbArc::cast(&entity);
  GeomArc arc(hostArc.center(), hostArc.normal(), hostArc.radius());
  // The range must be set before drawing: the circle above uses the same constructor without one.
  arc.setAngleRange(hostArc.startAngle(), hostArc.endAngle());
  drawExtrudedArc(arc, hostArc.thickness(), hostArc.normal());
}

// Any nonzero thickness counts, negative ones included: -2 gives true, 0 gives false.
bool ArcDisplay::facesAfterTessellation(const HxDbEntity& entity, bool /*surfacesEmitted*/) const {
  return HxDbArc::cast(&entity)->thickness() != 0.0;
}

}  // namespace zentrix
