#include "zentrix/model/database_watcher.h"

#include "hoxa/db_block_table.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_layer_table.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/foreign_view_entity.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/scene_selection.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

DatabaseWatcher* watcher = nullptr;
// The drawing is remembered by serial, so that a drawing destroyed meanwhile
// is recognised as gone rather than touched.
std::uint32_t watchedDrawing = 0;

void layerAppearedOrChanged(const HxDbObject* object, bool changed) {
  const HxDbLayerTableRecord* layer = HxDbLayerTableRecord::cast(object);
  LayerStateCache* cache = moduleLayerCache();
  if (layer == nullptr || cache == nullptr) return;
  if (changed) {
    cache->updateLayer(layer);
  } else {
    cache->addLayer(layer);
  }
}

// A new model-space entity joins the scene unbuilt: the host still holds it
// open, and its reactor hears the close that allows the build.
void admitNewEntity(const HxDbObject* object) {
  if (viewState().autoAppend == 0) return;
  const HxDbEntity* found = HxDbEntity::cast(object);
  if (found == nullptr || found->ownerId() != modelSpaceBlockId() || isForeignViewEntity(found)) return;
  // The host hands the object it holds open for write; putting our reactor on
  // it is the only change made.
  auto* entity = const_cast<HxDbEntity*>(found);
  if (displayScene().addOpenEntity(entity, false) == nullptr) return;
  addToSceneSet(entity->objectId());
  viewState().markOverlayStale(1);
}

// The shared definition of a changed block waits, dirty, for the record's
// close; its references draw through it.
void blockRecordChanged(const HxDbObject* object) {
  if (HxDbBlockTableRecord::cast(object) == nullptr) return;
  DisplayEntity* definition = displayScene().blockDefinitions().find(object->objectId());
  if (definition == nullptr) return;
  definition->setRebuildAllowed(false);
  definition->markAllDirty();
  viewState().markOverlayStale(1);
}

}  // namespace

void DatabaseWatcher::objectAppended(const HxDbDatabase*, const HxDbObject* object) {
  // Layers count whatever automatic adding says.
  layerAppearedOrChanged(object, false);
  admitNewEntity(object);
}

void DatabaseWatcher::objectModified(const HxDbDatabase*, const HxDbObject* object) {
  // Layer colour and visibility are applied at draw time: nothing to rebuild.
  layerAppearedOrChanged(object, true);
  blockRecordChanged(object);
}

void DatabaseWatcher::objectErased(const HxDbDatabase* database, const HxDbObject* object, bool erasing) {
  // An object brought back counts as appended again.
  if (!erasing) objectAppended(database, object);
}

void createDatabaseWatcher() {
  if (watcher != nullptr) return;
  watcher = new DatabaseWatcher();
  if (watcher == nullptr) return;
  if (HxDbDatabase* drawing = hxdbCurDwg()) {
    drawing->addReactor(watcher);
    watchedDrawing = drawing->serial();
  }
}

void deleteDatabaseWatcher() {
  delete watcher;
  watcher = nullptr;
  watchedDrawing = 0;
}

void removeDatabaseWatcher() {
  if (watcher == nullptr) return;
  if (HxDbDatabase* drawing = HxDbDatabase::fromSerial(watchedDrawing)) drawing->removeReactor(watcher);
  deleteDatabaseWatcher();
}

DatabaseWatcher* databaseWatcher() { return watcher; }

}  // namespace zentrix
