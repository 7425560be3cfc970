#include "hoxa/db_entity.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/scene_selection.h"

namespace zentrix {

// The old display entity is purged by the next rebuild pass; the new one is
// appended at the tail, which a pass that is running reaches later.
void redispatch(DisplayEntity& display, HxDbEntity* entity) {
  display.setGone(true);
  display.setVisible(false);
  displayScene().addOpenEntity(entity, true);
  addToSceneSet(entity->objectId());
}

}  // namespace zentrix
