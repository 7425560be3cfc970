#include "zentrix/model/database_watcher.h"

#include "hoxa/db_layer_table.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"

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

}  // namespace

void DatabaseWatcher::objectAppended(const HxDbDatabase*, const HxDbObject* object) {
  layerAppearedOrChanged(object, false);
}

void DatabaseWatcher::objectModified(const HxDbDatabase*, const HxDbObject* object) {
  layerAppearedOrChanged(object, true);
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
