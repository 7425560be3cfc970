#include "import/entity_builders.h"

#include "hoxa/db_entity.h"

namespace hoxa::import {

BuiltEntity refused(ImportContext& context, const hoxa::dxf::Entity& entity, const std::string& why) {
  context.warn(entity.common.line, entity.common.type + " skipped: " + why);
  return {BuildOutcome::kRefused, nullptr};
}

BuiltEntity buildEntity(ImportContext& context, const hoxa::dxf::Entity& entity) {
  using namespace hoxa::dxf;
  const EntityData& data = entity.data;
  if (entity.common.type == "HELIX") return buildDrawn(context, entity);
  if (std::holds_alternative<Line>(data) || std::holds_alternative<Point>(data) ||
      std::holds_alternative<Circle>(data) || std::holds_alternative<Arc>(data) ||
      std::holds_alternative<Ellipse>(data) || std::holds_alternative<Spline>(data)) {
    return buildCurve(context, entity);
  }
  if (std::holds_alternative<Face3d>(data) || std::holds_alternative<Solid>(data) ||
      std::holds_alternative<Trace>(data)) {
    return buildFlat(context, entity);
  }
  if (std::holds_alternative<Text>(data) || std::holds_alternative<MText>(data) ||
      std::holds_alternative<AttributeDefinition>(data)) {
    return buildText(context, entity);
  }
  if (std::holds_alternative<Polyline>(data) || std::holds_alternative<LwPolyline>(data)) {
    return buildPolyline(context, entity);
  }
  if (std::holds_alternative<Insert>(data) || std::holds_alternative<Dimension>(data) ||
      std::holds_alternative<Viewport>(data)) {
    return buildReference(context, entity);
  }
  if (std::holds_alternative<Hatch>(data)) return buildHatch(context, entity);
  if (std::holds_alternative<InfiniteLine>(data) || std::holds_alternative<Mesh>(data) ||
      std::holds_alternative<Leader>(data) || std::holds_alternative<MultiLeader>(data) ||
      std::holds_alternative<Mline>(data) || std::holds_alternative<Tolerance>(data) ||
      std::holds_alternative<RasterFrame>(data) || std::holds_alternative<Underlay>(data) ||
      std::holds_alternative<Shape>(data)) {
    return buildDrawn(context, entity);
  }
  // Kinds the reader does not interpret: their picture when the file has one.
  return buildProxy(context, entity);
}

}  // namespace hoxa::import
