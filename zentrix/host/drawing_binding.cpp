#include "zentrix/host/drawing_binding.h"

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/overlay_requests.h"
#include "zentrix/model/database_watcher.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/scene_selection.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

// Left as it was when the drawing or its block table cannot be opened.
void lookUpModelSpace() {
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return;
  HxDbBlockTable* blocks = nullptr;
  if (drawing->getBlockTable(blocks, HxDb::kForRead) != Hoxa::eOk) return;
  HxDbObjectId modelSpace;
  if (blocks->getAt(HXDB_MODEL_SPACE, modelSpace, false) == Hoxa::eOk) setModelSpaceBlockId(modelSpace);
  blocks->close();
}

}  // namespace

void attachToDrawing() {
  if (LayerStateCache* layers = moduleLayerCache()) layers->refresh();
  if (databaseWatcher() == nullptr) createDatabaseWatcher();
  lookUpModelSpace();
  resetViewTransient();
  readViewFromHost();
  showOverlayWindow();
  setOverlayVisible(true);
}

void detachFromDrawing() {
  clearScene();
  // The sets name entities of the drawing that goes: kept, they would
  // pre-select entities that no longer exist and make the next drawing
  // write a record of them.
  freeSelectionSets();
  resetSceneColorContext();
  resetViewTransient();
  if (LayerStateCache* layers = moduleLayerCache()) layers->clear();
  setModelSpaceBlockId(HxDbObjectId::kNull);
  deleteDatabaseWatcher();
  setOverlayVisible(false);
}

bool attachedToDrawing() { return databaseWatcher() != nullptr; }

}  // namespace zentrix
