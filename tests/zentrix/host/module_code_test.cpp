// The module's entry linked into the test program and run by the host:
// what only the module's own code can tell, such as where its texts come
// from when no language library is found.
#include <gtest/gtest.h>

#include <string>

#include "hoxa/db_entity.h"
#include "platform/library.h"
#include "tests/zentrix/host/module_in_host.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/command_watcher.h"
#include "zentrix/host/module_entry.h"
#include "zentrix/host/module_lifecycle.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/foreign_view_entity.h"
#include "zentrix/resources/language_library.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/resource_instance.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/settings/face_culling.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/host_window_subclass.h"

namespace zentrix {
namespace {

// Runs the module's code inside the test program, so a test can read the module's own state as
// well as what the host sees. That state outlives the loaded module object, which is why it can
// still be inspected after unloadModule().
class ModuleCode : public testing::ModuleInHost {
 protected:
  // The host is set up first. The call to startModule() is qualified because the plain name would
  // find the fixture's method, which loads and initialises the module through the host.
  void SetUp() override {
    ModuleInHost::SetUp();
    // What _SethxrxPtp does, with a language library that is not there.
    zentrix::startModule();
    loadLanguageLibrary("zxlang_not_installed.dll");
    // This just stores the entry; the module is created from it when a test calls startModule() or
    // loadModule().
    useInProcessModule(&handleEntryMessage);
  }
  void TearDown() override {
    // The base class drops the loaded module first, while the code's attach-time state still
    // exists; that state is released last.
    ModuleInHost::TearDown();
    releaseModuleAtDetach();
  }
};

TEST_F(ModuleCode, WithoutALanguageLibraryNamesAndTextsAreTheModulesOwn) {
  ASSERT_FALSE(languageLibraryLoaded());
  EXPECT_EQ(resourceInstance(), moduleInstance());
  startModule();

  // Pairs of global and local name in registration order. Most local names here differ by a
  // capital first letter, which tells them from the global ones.
  const char* const expected[][2] = {
      {"zx3dinit", "zx3dinit"},   {"zxRedraw", "ZxRedraw"},     {"zxRotate", "ZxRotate"},
      {"zxRotatePt", "ZxRotatePt"}, {"zxZoom", "ZxZoom"},       {"zxPan", "ZxPan"},
      {"zxWireframe", "ZxWireframe"}, {"zxRender", "ZxRender"}, {"zxHide", "ZxHide"},
      {"zx3dVer", "Zx3dVer"},     {"zx3dVars", "Zx3dVars"},     {"zxSelect", "ZxSelect"},
  };
  ASSERT_EQ(commands().numCommands(testing::kCommandGroup), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const HxEdCommand* command = commands().commandAt(testing::kCommandGroup, i);
    EXPECT_STREQ(command->globalName(), expected[i][0]);
    EXPECT_STREQ(command->localName(), expected[i][1]);
  }
  EXPECT_STREQ(loadText(TextId::commandPrompt), "\nCommand: ");
}

TEST_F(ModuleCode, TheViewEntityTestIsTakenFromALoadedViewModuleOnly) {
  startModule();
  EXPECT_FALSE(hasViewEntityTest());
  // The lookup is expected at start-up, so the module is unloaded and started again once the view
  // module is present.
  unloadModule();

  const HMODULE viewModule = LoadLibrary(ZX_VIEW_MODULE_PATH);
  ASSERT_NE(viewModule, nullptr);
  startModule();
  ASSERT_TRUE(hasViewEntityTest());
  HxDbEntity entity;
  EXPECT_TRUE(isForeignViewEntity(&entity));
  unloadModule();
  // The view module is still loaded at this point, so the answer turns false because of the unload
  // and not because the library has gone.
  EXPECT_FALSE(isForeignViewEntity(&entity));
  FreeLibrary(viewModule);
}

TEST_F(ModuleCode, UnloadingPutsEverySubsystemBackAsALoadFindsIt) {
  startModule();
  // Without these checks, the null results after unloading could also come from a start that never
  // created anything.
  ASSERT_NE(hostDrawingWindow(), nullptr);
  ASSERT_NE(commandWatcher(), nullptr);
  ASSERT_NE(moduleLayerCache(), nullptr);
  commandActivity().commandDepth = 3;
  viewState().mode = kWireframe;
  viewState().suspend();
  // The two modes have opposite resting values, kRender for the view and kWireframe for
  // tessellation, so each is set to the other one to make the reset visible.
  setTessellationMode(kRender);
  noteSurfaceEmitted();
  setDeviationBase(2.5);
  setBackgroundColor({10.0f, 20.0f, 30.0f});
  setHostPaintEnabled(false);
  setBackFaceCulling(true);

  unloadModule();
  EXPECT_EQ(hostDrawingWindow(), nullptr);
  EXPECT_TRUE(modelSpaceBlockId().isNull());
  EXPECT_EQ(commandWatcher(), nullptr);
  EXPECT_EQ(moduleLayerCache(), nullptr);
  EXPECT_EQ(commandActivity().commandDepth, 0);
  EXPECT_EQ(viewState().mode, kRender);
  EXPECT_FALSE(viewState().suspended());
  EXPECT_EQ(tessellationMode(), kWireframe);
  EXPECT_FALSE(surfacesEmitted());
  EXPECT_EQ(deviationBase(), 0.0);
  EXPECT_EQ(backgroundColor(), (BackgroundColor{0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(hostPaintEnabled());
  EXPECT_FALSE(backFaceCullingOn());
}

}  // namespace
}  // namespace zentrix
