/*
 * Takes down the model's module-wide state in a fixed order, from the scene to the remembered
 * colour. The rethrow stands last, so whatever it raises cannot keep one of the steps from being
 * run.
 */
#include "zentrix/host/every_step.h"
#include "zentrix/host/module_wide_state.h"
#include "zentrix/model/color_resolution.h"
#include "zentrix/model/database_watcher.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/foreign_view_entity.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/scene_selection.h"

namespace zentrix {

void resetModelSubsystem() {
  EveryStep steps;
  steps.run(clearScene);
  steps.run(resetSceneColorContext);
  steps.run(removeDatabaseWatcher);
  steps.run(freeSelectionSets);
  steps.run(releaseModuleLayerCache);
  steps.run(forgetViewEntityTest);
  steps.run(forgetLastColor);
  steps.rethrowFirst();
}

}  // namespace zentrix
