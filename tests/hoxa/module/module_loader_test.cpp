// The module loader with real modules built for the tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/module_loader.h"
#include "platform/platform.h"

namespace {

const std::string kCurrentModule = std::string(ZX_BIN_DIR) + "/hoxa_test_module_current.hrx";
const std::string kOldModule = std::string(ZX_BIN_DIR) + "/hoxa_test_module_old.hrx";

// Gives each test a fresh platform with a virtual clock, a small screen and host windows, in that
// order, and takes them down in reverse. The text screen starts empty, so a test can compare its
// whole content.
class ModuleLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(320, 240));
    hxcmdResetForTests();
    ASSERT_NE(hxcmdCreateHostWindows(nullptr), nullptr);
  }
  void TearDown() override {
    hxcmdDestroyHostWindows();
    hxcmdResetForTests();
    pfResetForTests();
  }
};

TEST_F(ModuleLoading, EntryMessagesComeInTheirOrder) {
  HxDbDatabase drawing;
  std::string error;
  std::unique_ptr<HxModule> module(HxModule::load(kCurrentModule.c_str(), &error));
  ASSERT_NE(module, nullptr) << error;
  // Loading alone already calls two exports of the module, but not yet its entry point.
  EXPECT_EQ(hxcmdTextScreen(), "[ptp][version]");
  hxcmdClearTextScreen();

  module->initialize();
  module->drawingLoaded(&drawing);
  EXPECT_TRUE(hxcmdIsFunctionDefined("MODFN"));
  hxcmdTypeText("(modfn) ");
  // Dropping the module sends message 4, where it undefines its function, and then message 2.
  module.reset();

  // The function was defined with code 3 and returns its code times 100, hence 300. Its call is
  // message 5, which shows up before the result is printed.
  EXPECT_EQ(hxcmdTextScreen(),
            "[entry 1][window][entry 3][drawing](modfn)[entry 5]\n300\nCommand: [entry 4][entry 2]");
  EXPECT_FALSE(hxcmdIsFunctionDefined("MODFN"));
}

TEST_F(ModuleLoading, RefusesWhatItCannotUse) {
  struct Case {
    std::string path;
    const char* messagePart;
  };
  // Each failure returns null and leaves a reason of its own in the error text.
  const Case cases[] = {
      {kOldModule, "0x000C0001"},
      {std::string(ZX_BIN_DIR) + "/no_such_module.hrx", "cannot load"},
      {"", "no module"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(HxModule::load(c.path.c_str(), &error), nullptr) << c.path;
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
  }
}

TEST_F(ModuleLoading, FunctionsOfAnEntryPointInTheProcess) {
  // The lambda must capture nothing to serve as a plain function pointer, so the counter is
  // static; it is zeroed separately because a repeated run in the same process would keep the old
  // count.
  static int invoked = 0;
  invoked = 0;
  auto entry = [](int message, void*) -> int {
    if (message == HX_MSG_LOAD_DWG) hds_defun("inproc", 1);
    if (message == HX_MSG_INVOKE) ++invoked;
    return 0;
  };
  std::unique_ptr<HxModule> module(HxModule::fromEntryPoint("in-process", entry));
  module->initialize();
  int drawing = 0;
  module->drawingLoaded(&drawing);
  hxcmdTypeText("(inproc) ");
  EXPECT_EQ(invoked, 1);
  module.reset();
  EXPECT_FALSE(hxcmdIsFunctionDefined("inproc"));
}

}  // namespace
