// Initialisation, attaching to the drawing and unloading, watched from the
// host: its windows, command stack, class registry and reactor lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hoxa/memory.h"
#include "hoxa/rx_object.h"
#include "tests/zentrix/host/module_in_host.h"

namespace zentrix {
namespace {

constexpr const char* kBanner = "\n3d Graphics   v1.1 prx";

// A window procedure of "another extension", chained in front of whatever
// was installed before it.
struct OtherExtension {
  static inline WNDPROC previous = nullptr;
  static inline std::string typed;
  static inline std::vector<LPARAM> keyData;

  static LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
      typed += static_cast<char>(wParam);
      keyData.push_back(lParam);
    }
    return CallWindowProc(previous, window, message, wParam, lParam);
  }
  static void install(HWND window) {
    typed.clear();
    keyData.clear();
    previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure)));
  }
};

class ModuleLifecycle : public testing::ModuleInHost {};

TEST_F(ModuleLifecycle, InitialisationTypesZx3dinitAndTheHostRunsItAtOnce) {
  OtherExtension::install(hostWindow());
  loadModule();
  module().initialize();

  // Sent, not posted: the host has run the command before initialisation
  // returns, and nothing waits in the queue.
  EXPECT_EQ(OtherExtension::typed, "._zx3dinit ");
  for (LPARAM data : OtherExtension::keyData) EXPECT_EQ(data, 0x001E0001);
  MSG pending{};
  EXPECT_FALSE(PeekMessage(&pending, hostWindow(), WM_CHAR, WM_CHAR, PM_NOREMOVE));
  EXPECT_NE(hxcmdTextScreen().find(kBanner), std::string::npos) << hxcmdTextScreen();

  // zx3dinit attached the module: one watcher on the drawing, the overlay shown.
  EXPECT_EQ(drawing().numReactors(), 1u);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(IsWindowVisible(overlay()));
  EXPECT_FALSE(IsWindowEnabled(overlay()));
  RECT overlayRect{}, hostRect{};
  GetClientRect(overlay(), &overlayRect);
  GetClientRect(hostWindow(), &hostRect);
  EXPECT_EQ(overlayRect.right, hostRect.right);
  EXPECT_EQ(overlayRect.bottom, hostRect.bottom);

  unloadModule();
  SetWindowLongPtr(hostWindow(), GWLP_WNDPROC, hostProcedure());
}

TEST_F(ModuleLifecycle, ADrawingAnnouncedWhileAttachedIsNotAttachedAgain) {
  startModule();
  ASSERT_EQ(drawing().numReactors(), 1u);
  EXPECT_TRUE(hxcmdIsFunctionDefined("qx3dSSet"));
  EXPECT_TRUE(hxcmdIsFunctionDefined("zx3dhide"));

  module().drawingLoaded(&drawing());
  EXPECT_EQ(drawing().numReactors(), 1u);

  HxDbDatabase other;
  hxdbSetCurDwg(&other);
  module().drawingLoaded(&other);
  EXPECT_EQ(other.numReactors(), 0u);
  module().drawingUnloading(&other);
  hxdbSetCurDwg(&drawing());

  // Every unloaded drawing takes the functions away until the next one comes.
  EXPECT_FALSE(hxcmdIsFunctionDefined("qx3dSSet"));
  EXPECT_FALSE(hxcmdIsFunctionDefined("zx3dhide"));
}

TEST_F(ModuleLifecycle, Zx3dinitDoesItsWorkOnlyOncePerLoad) {
  startModule();
  hxcmdClearTextScreen();
  hxcmdTypeText("zx3dinit ");
  EXPECT_EQ(hxcmdTextScreen().find(kBanner), std::string::npos) << hxcmdTextScreen();
  EXPECT_EQ(drawing().numReactors(), 1u);

  // A new load starts afresh.
  unloadModule();
  hxcmdClearTextScreen();
  startModule();
  EXPECT_NE(hxcmdTextScreen().find(kBanner), std::string::npos) << hxcmdTextScreen();
}

TEST_F(ModuleLifecycle, UnloadingLeavesNothingOfTheModuleInTheHost) {
  // The host sets up some of its own storage the first time a module uses it;
  // one load and unload first, so that only the module's storage is counted.
  startModule();
  unloadModule();
  const size_t editorBefore = editorReactors();
  const size_t transactionsBefore = transactionReactors();
  const size_t blocksBefore = hoxa_memoryStats().liveBlocks;

  startModule();
  EXPECT_EQ(commands().numCommands(testing::kCommandGroup), 12u);
  EXPECT_NE(hxrxFindClass("KvDictionary"), nullptr);
  EXPECT_EQ(editorReactors(), editorBefore + 1);
  EXPECT_EQ(transactionReactors(), transactionsBefore + 1);
  EXPECT_NE(GetWindowLongPtr(hostWindow(), GWLP_WNDPROC), hostProcedure());

  unloadModule();
  EXPECT_FALSE(commands().hasGroup(testing::kCommandGroup));
  EXPECT_EQ(commands().lookupGlobalCmd("zx3dinit"), nullptr);
  EXPECT_EQ(hxrxFindClass("KvDictionary"), nullptr);
  EXPECT_EQ(editorReactors(), editorBefore);
  EXPECT_EQ(transactionReactors(), transactionsBefore);
  EXPECT_EQ(drawing().numReactors(), 0u);
  EXPECT_FALSE(hxcmdIsFunctionDefined("qx3dSSet"));
  EXPECT_EQ(GetWindowLongPtr(hostWindow(), GWLP_WNDPROC), hostProcedure());
  EXPECT_EQ(overlay(), nullptr);
  WNDCLASS overlayClass{};
  EXPECT_FALSE(GetClassInfo(nullptr, "Zentrix", &overlayClass));
  // The module's storage came from the host allocator and went back to it.
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, blocksBefore);
}

TEST_F(ModuleLifecycle, UnloadKeepsAProcedureInstalledAfterTheModule) {
  startModule();
  OtherExtension::install(hostWindow());
  const LONG_PTR other = GetWindowLongPtr(hostWindow(), GWLP_WNDPROC);

  unloadModule();
  EXPECT_EQ(GetWindowLongPtr(hostWindow(), GWLP_WNDPROC), other);
  // Its chain runs through the module's procedure, which is gone now.
  SetWindowLongPtr(hostWindow(), GWLP_WNDPROC, hostProcedure());
}

TEST_F(ModuleLifecycle, WithoutADrawingWindowTheModuleStaysInert) {
  const size_t editorBefore = editorReactors();
  hxcmdDestroyHostWindows();
  ASSERT_EQ(hdsw_hoxaDocWnd(), nullptr);

  startModule();
  EXPECT_FALSE(commands().hasGroup(testing::kCommandGroup));
  EXPECT_EQ(hxrxFindClass("KvDictionary"), nullptr);
  EXPECT_EQ(hxcmdTextScreen().find(kBanner), std::string::npos);

  unloadModule();
  EXPECT_EQ(editorReactors(), editorBefore);
  EXPECT_EQ(drawing().numReactors(), 0u);
}

TEST_F(ModuleLifecycle, ALoadWithoutEntryMessagesIsReleasedCleanly) {
  const size_t editorBefore = editorReactors();
  const size_t blocksBefore = hoxa_memoryStats().liveBlocks;
  loadModule();
  EXPECT_EQ(editorReactors(), editorBefore + 1);
  unloadModule();
  EXPECT_EQ(editorReactors(), editorBefore);
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, blocksBefore);
}

}  // namespace
}  // namespace zentrix
