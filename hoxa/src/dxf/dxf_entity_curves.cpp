// LINE, POINT, CIRCLE, ARC, ELLIPSE and SPLINE.
#include <string>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"

namespace hoxa::dxf {

namespace {
// Tries both shared fields and stops at the first that accepts the group. The entity readers
// ignore the result, so a group that fits neither is passed over.
bool readThicknessOrExtrusion(const Group& group, EntityCommon& common) {
  return readThickness(group, common) || readExtrusion(group, common);
}

// Has to be called before an element is added. With a limit of 100 the hundredth is accepted at a
// count of 99, and the next one skips the whole entity.
void checkCount(std::size_t count, const Group& group, const EntityCommon& common,
                const ReadLimits& limits) {
  if (count >= limits.maxVerticesPerEntity) {
    throw SkipRecord{group.line, common.type + " with more than " +
                                     std::to_string(limits.maxVerticesPerEntity) + " points"};
  }
}

// Zero is accepted; only a value below it skips the entity, reported at the line of its group.
void requireNonNegative(double value, const Group& group, const EntityCommon& common) {
  if (value < 0.0) throw SkipRecord{group.line, "negative radius in " + common.type};
}
}  // namespace

// Each group sets one coordinate, so the order of the groups does not matter, and a coordinate the
// file leaves out keeps its initial value.
Line readLine(const Body& body, EntityCommon& common) {
  Line line;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, line.start, common.type)) continue;
    if (readPointGroup(group, 11, line.end, common.type)) continue;
    readThicknessOrExtrusion(group, common);
  }
  return line;
}

Point readPoint(const Body& body, EntityCommon& common) {
  Point point;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, point.position, common.type)) continue;
    if (group.code == 50) {
      point.xAxisAngle = realValue(group, common.type);
      continue;
    }
    readThicknessOrExtrusion(group, common);
  }
  return point;
}

Circle readCircle(const Body& body, EntityCommon& common) {
  Circle circle;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, circle.center, common.type)) continue;
    if (group.code == 40) {
      circle.radius = realValue(group, common.type);
      // Throwing here abandons the record, so the negative value just stored never leaves this
      // function.
      requireNonNegative(circle.radius, group, common);
      continue;
    }
    readThicknessOrExtrusion(group, common);
  }
  return circle;
}

// The angles are stored as they come, without ordering or wrapping them, so a start angle greater
// than the end angle is kept.
Arc readArc(const Body& body, EntityCommon& common) {
  Arc arc;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, arc.center, common.type)) continue;
    switch (group.code) {
      case 40:
        arc.radius = realValue(group, common.type);
        requireNonNegative(arc.radius, group, common);
        break;
      case 50: arc.startAngle = realValue(group, common.type); break;
      case 51: arc.endAngle = realValue(group, common.type); break;
      default: readThicknessOrExtrusion(group, common); break;
    }
  }
  return arc;
}

// Unlike the circle and the arc, only the extrusion is tried for the remaining groups; a thickness
// group is ignored.
Ellipse readEllipse(const Body& body, EntityCommon& common) {
  Ellipse ellipse;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, ellipse.center, common.type)) continue;
    if (readPointGroup(group, 11, ellipse.majorAxis, common.type)) continue;
    switch (group.code) {
      case 40: ellipse.ratio = realValue(group, common.type); break;
      case 41: ellipse.startParameter = realValue(group, common.type); break;
      case 42: ellipse.endParameter = realValue(group, common.type); break;
      default: readExtrusion(group, common); break;
    }
  }
  return ellipse;
}

// Control points, fit points, knots and weights each grow from their own groups. No announced
// count is compared with them, and the point limit applies to each list separately.
Spline readSpline(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  Spline spline;
  // The tangents are gathered in locals and copied to the spline after every axis. After 12 = 1
  // the copy has its x, and after 22 = 0.5 it has x and y, because the local remembers the earlier
  // axis.
  Point3 startTangent;
  Point3 endTangent;
  for (const Group& group : body) {
    // Every x group starts a new control or fit point; y and z complete the last one.
    int controlAxis = axisOf(group.code, 10);
    if (controlAxis >= 0) {
      if (controlAxis == 0) {
        checkCount(spline.controlPoints.size(), group, common, limits);
        spline.controlPoints.emplace_back();
      }
      // A y or z before the first x has no point to complete. It is ignored here and does not cost
      // the entity.
      if (spline.controlPoints.empty()) continue;
      setAxis(spline.controlPoints.back(), controlAxis, realValue(group, common.type));
      continue;
    }
    // Fit points follow the same rule as control points, in their own list, so the two kinds may
    // be interleaved.
    int fitAxis = axisOf(group.code, 11);
    if (fitAxis >= 0) {
      if (fitAxis == 0) {
        checkCount(spline.fitPoints.size(), group, common, limits);
        spline.fitPoints.emplace_back();
      }
      if (spline.fitPoints.empty()) continue;
      setAxis(spline.fitPoints.back(), fitAxis, realValue(group, common.type));
      continue;
    }
    if (readPointGroup(group, 12, startTangent, common.type)) {
      spline.startTangent = startTangent;
      continue;
    }
    if (readPointGroup(group, 13, endTangent, common.type)) {
      spline.endTangent = endTangent;
      continue;
    }
    switch (group.code) {
      case 70: spline.flags = intValue(group, common.type); break;
      // The degree must lie between 0 and 64, whatever the number of control points.
      case 71: spline.degree = intValue(group, common.type, 0, 64); break;
      case 40:
        checkCount(spline.knots.size(), group, common, limits);
        spline.knots.push_back(realValue(group, common.type));
        break;
      case 41:
        checkCount(spline.weights.size(), group, common, limits);
        spline.weights.push_back(realValue(group, common.type));
        break;
      default: readExtrusion(group, common); break;
    }
  }
  return spline;
}

}  // namespace hoxa::dxf
