/*
 * Chooses the builder for a DXF entity from the kind of data it holds and passes the builder's
 * result straight back. Kinds not listed fall through to buildProxy, so a newly interpreted kind
 * needs a branch of its own here.
 */
#include "import/entity_builders.h"

#include "hoxa/db_entity.h"

namespace hoxa::import {

// Records the reason with the entity's line and returns a null entity, so a builder must delete
// whatever it made before returning this.
BuiltEntity refused(ImportContext& context, const hoxa::dxf::Entity& entity, const std::string& why) {
  context.warn(entity.common.line, entity.common.type + " skipped: " + why);
  return {BuildOutcome::kRefused, nullptr};
}

BuiltEntity buildEntity(ImportContext& context, const hoxa::dxf::Entity& entity) {
  using namespace hoxa::dxf;
  // Tested by type name ahead of the data kinds, so a helix goes to buildDrawn whatever data the
  // reader holds for it.
  if (entity.common.type == "HELIX") return buildDrawn(context, entity);
  if (entity.is<Line>() || entity.is<Point>() || entity.is<Circle>() || entity.is<Arc>() ||
      entity.is<Ellipse>() || entity.is<Spline>()) {
    return buildCurve(context, entity);
  }
  if (entity.is<Face3d>() || entity.is<Solid>() || entity.is<Trace>()) return buildFlat(context, entity);
  if (entity.is<Text>() || entity.is<MText>() || entity.is<AttributeDefinition>()) return buildText(context, entity);
  if (entity.is<Polyline>() || entity.is<LwPolyline>()) return buildPolyline(context, entity);
  if (entity.is<Insert>() || entity.is<Dimension>() || entity.is<Viewport>()) return buildReference(context, entity);
  if (entity.is<Hatch>()) return buildHatch(context, entity);
  if (entity.is<InfiniteLine>() || entity.is<Mesh>() || entity.is<Leader>() || entity.is<MultiLeader>() ||
      entity.is<Mline>() || entity.is<Tolerance>() || entity.is<RasterFrame>() || entity.is<Underlay>() ||
      entity.is<Shape>()) {
    return buildDrawn(context, entity);
  }
  // Kinds the reader does not interpret: their picture when the file has one.
  return buildProxy(context, entity);
}

}  // namespace hoxa::import
