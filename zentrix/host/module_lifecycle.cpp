#include "zentrix/host/module_lifecycle.h"

#include "hoxa/commandline.h"
#include "zentrix/host/command_table.h"
#include "zentrix/host/command_watcher.h"
#include "zentrix/host/every_step.h"
#include "zentrix/host/init_command.h"
#include "zentrix/host/module_menu.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/module_wide_state.h"
#include "zentrix/host/type_into_host.h"
#include "zentrix/model/drawing_record.h"
#include "zentrix/model/foreign_view_entity.h"
#include "zentrix/model/kv_dictionary.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/resources/language_library.h"
#include "zentrix/settings/settings_file.h"
#include "zentrix/window/display_driver_check.h"
#include "zentrix/window/host_window_subclass.h"
#include "zentrix/window/overlay_window.h"
#include "zentrix/window/rendering_context.h"

namespace zentrix {
namespace {

// The host runs it as if the user had typed it: the module's zx3dinit, by
// its global name and past any redefinition.
constexpr const char* kTypedInitCommand = "._zx3dinit ";

}  // namespace

void startModule() {
  resetInitCommand();
  createModuleLayerCache();
  installWatchers();
  setSavePreparation(&prepareDrawingRecordForSave);
  loadLanguageLibrary();
}

void initialiseModule() {
  const HWND hostWindow = hdsw_hoxaDocWnd();
  setHostDrawingWindow(hostWindow);
  if (hostWindow == nullptr) return;
  checkDisplayDriver();
  lookUpViewEntityTest();
  registerRecordClass();
  subclassHostWindow();
  registerModuleCommands();
  addModuleMenu();
  // No rendering context exists yet: only the mode and automatic adding take
  // effect now, the rest when zx3dinit applies the file again.
  applySettings();
  createRenderingContext();
  typeIntoHost(kTypedInitCommand);
}

void unloadModule() {
  EveryStep steps;
  steps.run(unsubclassHostWindow);
  steps.run(destroyRenderingContext);
  steps.run(destroyOverlayWindow);
  steps.run(removeModuleCommands);
  steps.run(removeModuleMenu);
  steps.run(removeRecordClass);
  steps.run(resetModuleState);
  steps.rethrowFirst();
}

void releaseModuleAtDetach() noexcept {
  // A host that unloaded the module first has left nothing of these behind.
  // This runs from the library's destructor, where nothing can catch: a
  // failure (a host out of storage refusing what a reset asks) is let go.
  EveryStep steps;
  steps.run(unsubclassHostWindow);
  steps.run(destroyOverlayWindow);
  steps.run(resetModuleState);
  steps.run(releaseLanguageLibrary);
}

}  // namespace zentrix
