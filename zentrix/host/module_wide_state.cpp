#include "zentrix/host/module_wide_state.h"

#include "hoxa/db_object_id.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/command_watcher.h"
#include "zentrix/host/init_command.h"
#include "zentrix/host/module_state.h"

namespace zentrix {

void resetHostSubsystem() {
  removeWatchers();
  setSavePreparation(nullptr);
  commandActivity() = CommandActivity();
  setModelSpaceBlockId(HxDbObjectId::kNull);
  setHostDrawingWindow(nullptr);
  resetInitCommand();
}

void resetModuleState() {
  resetModelSubsystem();
  resetHostSubsystem();
  resetWindowSubsystem();
  resetViewSubsystem();
  resetTessSubsystem();
  resetSettingsSubsystem();
}

}  // namespace zentrix
