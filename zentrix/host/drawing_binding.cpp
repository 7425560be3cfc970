#include "zentrix/host/drawing_binding.h"

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/database_watcher.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/scene_selection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/overlay_messages.h"
#include "zentrix/window/overlay_window.h"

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

void setOverlayVisible(WPARAM visible) {
  if (const HWND overlay = overlayWindow()) SendMessage(overlay, MSG_SET_VISIBLE, visible, 0);
}

}  // namespace

void attachToDrawing() {
  if (LayerStateCache* layers = moduleLayerCache()) layers->refresh();
  if (databaseWatcher() == nullptr) createDatabaseWatcher();
  lookUpModelSpace();
  resetViewTransient();
  readViewFromHost();
  if (const HWND overlay = overlayWindow()) ShowWindow(overlay, SW_SHOW);
  setOverlayVisible(1);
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
  setOverlayVisible(0);
}

bool attachedToDrawing() { return databaseWatcher() != nullptr; }

}  // namespace zentrix
