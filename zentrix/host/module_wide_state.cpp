/*
 * Puts module-wide state back by running the subsystem resets in one fixed order, holding back a
 * failure until the last has been tried.
 */
#include "zentrix/host/module_wide_state.h"

#include "hoxa/db_object_id.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/command_watcher.h"
#include "zentrix/host/every_step.h"
#include "zentrix/host/init_command.h"
#include "zentrix/host/module_state.h"

namespace zentrix {

void resetHostSubsystem() {
  removeWatchers();
  setSavePreparation(nullptr);
  commandActivity() = CommandActivity();
  setModelSpaceBlockId(HxDbObjectId::kNull);
  setHostDrawingWindow(nullptr);
  // With the flag down, the next zx3dinit attaches to the drawing and applies the settings again
  // instead of returning at once.
  resetInitCommand();
}

void resetModuleState() {
  // Each subsystem is put back even when an earlier one could not be.
  EveryStep steps;
  steps.run(resetModelSubsystem);
  steps.run(resetHostSubsystem);
  steps.run(resetWindowSubsystem);
  steps.run(resetViewSubsystem);
  steps.run(resetTessSubsystem);
  steps.run(resetSettingsSubsystem);
  steps.rethrowFirst();
}

}  // namespace zentrix
