// Lines, points, circles, arcs, ellipses and splines.
#include <cmath>
#include <vector>

#include "hoxa/db_curves.h"
#include "hoxa/db_point.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

// Common end of the builders here. It takes over made and either passes it on as built or deletes
// it and refuses the entity with why. Null is tested first, because the builders set ok to false
// for a null pointer too and the reason would otherwise be wrong.
template <typename T>
BuiltEntity keepIf(ImportContext& context, const Entity& entity, T* made, bool ok, const char* why) {
  if (made == nullptr) return refused(context, entity, "out of memory");
  if (!ok) {
    delete made;
    return refused(context, entity, why);
  }
  return built(made);
}

// The end points are used as world coordinates, unlike the centre of a circle or an arc, which
// ocsToWorld has to convert.
BuiltEntity line(ImportContext& context, const Entity& entity, const Line& data) {
  auto* made = new HxDbLine(toPoint(data.start), toPoint(data.end));
  bool ok = made != nullptr;
  if (ok) {
    ok = made->setThickness(entity.common.thickness) == Hoxa::eOk &&
         made->setNormal(extrusionOf(entity.common)) == Hoxa::eOk;
  }
  return keepIf(context, entity, made, ok, "bad thickness or extrusion");
}

BuiltEntity point(ImportContext& context, const Entity& entity, const Point& data) {
  auto* made = new HxDbPoint(toPoint(data.position));
  bool ok = made != nullptr;
  if (ok) {
    ok = made->setThickness(entity.common.thickness) == Hoxa::eOk &&
         made->setNormal(extrusionOf(entity.common)) == Hoxa::eOk;
  }
  return keepIf(context, entity, made, ok, "bad thickness or extrusion");
}

BuiltEntity circle(ImportContext& context, const Entity& entity, const Circle& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  auto* made = new HxDbCircle();
  bool ok = made != nullptr;
  if (ok) {
    // The centre is given in the entity's own system, which follows from its extrusion: with
    // extrusion (0,0,-1) a centre of (5,0,0) lies at (-5,0,0) in the world. The chain stops at the
    // first setter that fails.
    ok = made->setNormal(normal) == Hoxa::eOk && made->setCenter(ocsToWorld(normal, data.center)) == Hoxa::eOk &&
         made->setRadius(data.radius) == Hoxa::eOk && made->setThickness(entity.common.thickness) == Hoxa::eOk;
  }
  return keepIf(context, entity, made, ok, "bad centre, radius or thickness");
}

BuiltEntity arc(ImportContext& context, const Entity& entity, const Arc& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  auto* made = new HxDbArc();
  bool ok = made != nullptr;
  if (ok) {
    // Works as for a circle, with the angles added. DXF gives those in degrees, so 90 is set as
    // about 1.5708.
    ok = made->setNormal(normal) == Hoxa::eOk && made->setCenter(ocsToWorld(normal, data.center)) == Hoxa::eOk &&
         made->setRadius(data.radius) == Hoxa::eOk && made->setThickness(entity.common.thickness) == Hoxa::eOk &&
         made->setStartAngle(radians(data.startAngle)) == Hoxa::eOk &&
         made->setEndAngle(radians(data.endAngle)) == Hoxa::eOk;
  }
  return keepIf(context, entity, made, ok, "bad centre, radius or angles");
}

BuiltEntity ellipse(ImportContext& context, const Entity& entity, const Ellipse& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  // Files written with rounded values hold axes a hair off the plane.
  HxGeVector3d major = toVector(data.majorAxis);
  // Takes away the part of the axis along the normal: with normal (0,0,1), an axis of (10,0,0.001)
  // becomes (10,0,0). The start and end parameters passed on below are in radians already in DXF,
  // so they are not converted as an arc's angles are.
  major -= normal * major.dotProduct(normal);
  auto* made = new HxDbEllipse();
  bool ok = made != nullptr &&
            made->set(toPoint(data.center), normal, major, data.ratio, data.startParameter, data.endParameter) ==
                Hoxa::eOk;
  return keepIf(context, entity, made, ok, "bad axes or ratio");
}

// Needs control points; a spline that has fit points only is refused, with a reason of its own,
// and no curve is fitted to them.
BuiltEntity spline(ImportContext& context, const Entity& entity, const Spline& data) {
  if (data.controlPoints.empty()) {
    return refused(context, entity, data.fitPoints.empty() ? "no control points" : "given by fit points only");
  }
  std::vector<HxGePoint3d> points;
  points.reserve(data.controlPoints.size());
  for (const Point3& p : data.controlPoints) points.push_back(toPoint(p));
  const size_t n = points.size();
  // A spline of degree p with n control points has n + p + 1 knots, so 4 points of degree 3 need
  // 8.
  const bool knotsFit = data.knots.size() == n + static_cast<size_t>(data.degree) + 1;
  // Weights are used only when there is one for each control point; otherwise null is passed in
  // their place.
  const bool weightsFit = data.weights.size() == n;
  // Only a wrong number of knots is worth a warning. A file without knots takes the same path
  // silently, with null passed for them.
  if (!data.knots.empty() && !knotsFit) {
    context.warn(entity.common.line, "SPLINE has " + std::to_string(data.knots.size()) +
                                         " knots for its control points; a uniform knot vector is used");
  }
  auto* made = new HxDbSpline();
  bool ok = made != nullptr &&
            made->setNurbsData(data.degree, n, points.data(), knotsFit ? data.knots.data() : nullptr,
                               weightsFit ? data.weights.data() : nullptr) == Hoxa::eOk;
  return keepIf(context, entity, made, ok, "bad degree, knots or weights");
}

}  // namespace

// Chooses the builder by the kind of data the entity holds. Spline data is accepted by buildDrawn
// too, which makes a helix of it, so the caller decides which of the two gets the entity. The
// kUnsupported result means that the data was no curve, which is different from a curve that was
// refused.
BuiltEntity buildCurve(ImportContext& context, const Entity& entity) {
  if (const auto* data = entity.as<Line>()) return line(context, entity, *data);
  if (const auto* data = entity.as<Point>()) return point(context, entity, *data);
  if (const auto* data = entity.as<Circle>()) return circle(context, entity, *data);
  if (const auto* data = entity.as<Arc>()) return arc(context, entity, *data);
  if (const auto* data = entity.as<Ellipse>()) return ellipse(context, entity, *data);
  if (const auto* data = entity.as<Spline>()) return spline(context, entity, *data);
  return {BuildOutcome::kUnsupported, nullptr};
}

}  // namespace hoxa::import
