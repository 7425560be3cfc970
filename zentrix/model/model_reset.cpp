#include "zentrix/host/module_wide_state.h"
#include "zentrix/model/color_resolution.h"
#include "zentrix/model/database_watcher.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/foreign_view_entity.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/scene_selection.h"

namespace zentrix {

void resetModelSubsystem() {
  clearScene();
  resetSceneColorContext();
  removeDatabaseWatcher();
  freeSelectionSets();
  releaseModuleLayerCache();
  forgetViewEntityTest();
  forgetLastColor();
}

}  // namespace zentrix
