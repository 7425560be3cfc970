// 3-D faces, 2-D solids and traces.
#include "hoxa/db_faces.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

// The corners are used as they stand, since DXF gives those of a 3-D face in world coordinates,
// unlike solids and traces.
BuiltEntity face(ImportContext& context, const Entity& entity, const Face3d& data) {
  auto* made = new HxDbFace(toPoint(data.corners[0]), toPoint(data.corners[1]), toPoint(data.corners[2]),
                            toPoint(data.corners[3]));
  if (made == nullptr) return refused(context, entity, "out of memory");
  for (uint16_t edge = 0; edge < 4; ++edge) {
    if (!data.edgeVisible(edge)) made->makeEdgeInvisibleAt(edge);
  }
  return built(made);
}

// Solids and traces keep their corners in object coordinates in the file.
template <typename Kind>
BuiltEntity quadrilateral(ImportContext& context, const Entity& entity, const std::array<Point3, 4>& corners) {
  // One normal serves both the corner conversion and setNormal, which keeps the shape and its
  // plane in agreement. Under DXF's axis rule, an extrusion of (0, 0, -1) takes corner (2, 3, 0)
  // to (-2, 3, 0).
  const HxGeVector3d normal = extrusionOf(entity.common);
  auto* made = new Kind(ocsToWorld(normal, corners[0]), ocsToWorld(normal, corners[1]), ocsToWorld(normal, corners[2]),
                        ocsToWorld(normal, corners[3]));
  if (made == nullptr) return refused(context, entity, "out of memory");
  if (made->setNormal(normal) != Hoxa::eOk || made->setThickness(entity.common.thickness) != Hoxa::eOk) {
    // The caller receives no entity on refusal, so the object has to be freed here.
    delete made;
    return refused(context, entity, "bad thickness or extrusion");
  }
  return built(made);
}

}  // namespace

BuiltEntity buildFlat(ImportContext& context, const Entity& entity) {
  if (const auto* data = entity.as<Face3d>()) return face(context, entity, *data);
  if (const auto* data = entity.as<Solid>()) return quadrilateral<HxDbSolid>(context, entity, data->corners);
  if (const auto* data = entity.as<Trace>()) return quadrilateral<HxDbTrace>(context, entity, data->corners);
  // Not reached through buildEntity, which sends only the three kinds above; a direct call with
  // another kind gets this answer without a warning.
  return {BuildOutcome::kUnsupported, nullptr};
}

}  // namespace hoxa::import
