#pragma once
// The host with its windows, a current drawing and the real module file,
// loaded through the host's own module loader (or, for tests that look inside,
// the module's code linked into the test program).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hoxa/command_stack.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/editor.h"
#include "hoxa/host/testing.h"
#include "hoxa/module_loader.h"
#include "hoxa/transaction.h"
#include "platform/platform.h"

namespace zentrix::testing {

inline constexpr const char* kCommandGroup = "Zentrix_COMMANDS";
inline const std::string kModulePath = std::string(ZX_BIN_DIR) + "/zentrix.hrx";

class ModuleInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(320, 240));
    hxcmdResetForTests();
    // The module's settings file lands here, not in the user's own folder.
    configFolder_ = std::filesystem::temp_directory_path() / ("zx_module_in_host_" + std::to_string(::getpid()));
    ASSERT_TRUE(hxcmdSetConfigFolder(configFolder_.string()));
    hostWindow_ = hxcmdCreateHostWindows(nullptr);
    ASSERT_NE(hostWindow_, nullptr);
    hostProcedure_ = GetWindowLongPtr(hostWindow_, GWLP_WNDPROC);
    drawing_ = std::make_unique<HxDbDatabase>(true);
    hxdbSetCurDwg(drawing_.get());
  }
  void TearDown() override {
    module_.reset();
    hxdbSetCurDwg(nullptr);
    drawing_.reset();
    hxcmdDestroyHostWindows();
    hxcmdResetForTests();
    pfResetForTests();
    std::filesystem::remove_all(configFolder_);
  }

  // What the host does at start-up: load, initialise, announce the drawing.
  void startModule() {
    loadModule();
    module_->initialize();
    module_->drawingLoaded(drawing_.get());
  }
  void loadModule() {
    std::string error;
    module_.reset(inProcessEntry_ != nullptr ? HxModule::fromEntryPoint("zentrix", inProcessEntry_)
                                             : HxModule::load(kModulePath.c_str(), &error));
    ASSERT_NE(module_, nullptr) << error;
  }
  // The module's code linked into the test program instead of the module file.
  void useInProcessModule(HxEntryFunction entry) { inProcessEntry_ = entry; }
  void unloadModule() { module_.reset(); }

  HxModule& module() { return *module_; }
  HWND hostWindow() const { return hostWindow_; }
  LONG_PTR hostProcedure() const { return hostProcedure_; }
  HxDbDatabase& drawing() { return *drawing_; }

  static HxEdCommandStack& commands() { return *hxedCommandStack(); }
  static size_t editorReactors() { return hxedEditor()->numReactors(); }
  static size_t transactionReactors() { return hxdbTransactionManager()->numReactors(); }

  // The module's overlay, a child of the host window of class "Zentrix".
  HWND overlay() const {
    for (HWND child = GetWindow(hostWindow_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[32] = {};
      GetClassName(child, name, sizeof name);
      if (std::string(name) == "Zentrix") return child;
    }
    return nullptr;
  }

 private:
  std::filesystem::path configFolder_;
  HWND hostWindow_ = nullptr;
  LONG_PTR hostProcedure_ = 0;
  std::unique_ptr<HxDbDatabase> drawing_;
  std::unique_ptr<HxModule> module_;
  HxEntryFunction inProcessEntry_ = nullptr;
};

}  // namespace zentrix::testing
