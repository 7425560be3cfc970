/*
 * Merges the extents of the entities that pass the visibility and layer tests into one box and
 * answers its middle. Entities without usable extents are left out, and an empty union falls back
 * to the origin.
 */
#include "zentrix/view/extents_centre.h"

#include "hoxa/db_extents.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"

namespace zentrix {
namespace {

// What an entity's build leaves when it found no geometry.
constexpr double kNoExtents = 1e20;

// A single 1e20 placeholder let into the union would drag the centre far away from the drawing.
bool hasExtents(const HxDbExtents& extents) {
  const double x = extents.minPoint().x;
  return !extents.isEmpty() && x != kNoExtents && x != -kNoExtents;
}

bool onShownLayer(const DisplayEntity& entity) {
  const LayerStateCache* layers = moduleLayerCache();
  // Without a layer cache no entity counts as shown.
  if (layers == nullptr) return false;
  const LayerState* layer = layers->lookup(entity.layerId());
  return layer != nullptr && layer->shown != 0;
}

}  // namespace

HxGePoint3d extentsCentre() {
  HxDbExtents all;
  DisplayEntityList& entities = displayScene().entities();
  const ListWalk walk(entities);
  while (const DisplayEntity* entity = entities.next()) {
    if (entity->isGone() || !entity->isVisible() || !onShownLayer(*entity)) continue;
    const HxDbExtents extents = entity->extents();
    if (hasExtents(extents)) all.addExt(extents);
  }
  if (all.isEmpty()) return HxGePoint3d(0.0, 0.0, 0.0);
  const HxGePoint3d& low = all.minPoint();
  const HxGePoint3d& high = all.maxPoint();
  // The middle of the box, not a mean of entity centres: x ranges 0 to 10 and 20 to 40 give 20,
  // not 17.5.
  return HxGePoint3d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, (low.z + high.z) / 2.0);
}

}  // namespace zentrix
