// The twelve commands as the host's command stack holds them, and running
// them by their names. With the example language library on the search
// path, the module takes its local names.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/library.h"
#include "platform/resources.h"
#include "tests/zentrix/host/module_in_host.h"

namespace zentrix {
namespace {

struct ExpectedCommand {
  const char* globalName;
  UINT localNameId;  // 0: the global name is the local one
  int flags;
};

constexpr ExpectedCommand kExpected[] = {
    {"zx3dinit", 0, 0},   {"zxRedraw", 1, 1},    {"zxRotate", 2, 0}, {"zxRotatePt", 3, 0},
    {"zxZoom", 4, 1},     {"zxPan", 5, 1},       {"zxWireframe", 6, 1}, {"zxRender", 7, 1},
    {"zxHide", 8, 0},     {"zx3dVer", 24, 0},    {"zx3dVars", 12, 0}, {"zxSelect", 13, 2},
};

class CommandRegistration : public testing::ModuleInHost {};

TEST_F(CommandRegistration, TwelveCommandsInTableOrderWithTheLanguageLibrarysNames) {
  pfAddLibraryFolder(ZX_LANG_DIR);
  const HMODULE language = LoadLibrary("zxlang.dll");
  ASSERT_NE(language, nullptr) << "the language library is found in the folder added";
  startModule();
  ASSERT_EQ(commands().numCommands(testing::kCommandGroup), std::size(kExpected));
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    const ExpectedCommand& expected = kExpected[i];
    SCOPED_TRACE(expected.globalName);
    char localName[256] = {};
    if (expected.localNameId == 0) {
      std::snprintf(localName, sizeof localName, "%s", expected.globalName);
    } else {
      ASSERT_GT(LoadString(language, expected.localNameId, localName, sizeof localName), 0);
      EXPECT_STRCASENE(localName, expected.globalName);
    }
    const HxEdCommand* command = commands().commandAt(testing::kCommandGroup, i);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->globalName(), expected.globalName);
    EXPECT_STREQ(command->localName(), localName);
    EXPECT_EQ(command->commandFlags(), expected.flags);
    EXPECT_NE(command->functionAddr(), nullptr);
  }
  FreeLibrary(language);
}

TEST_F(CommandRegistration, CommandsRunUnderTheirNames) {
  startModule();
  const std::string localName = std::string(commands().lookupGlobalCmd("zx3dVer")->localName()) + " ";
  for (const char* typed : {"zx3dVer ", "_zx3dVer ", localName.c_str()}) {
    SCOPED_TRACE(typed);
    hxcmdClearTextScreen();
    hxcmdTypeText(typed);
    EXPECT_NE(hxcmdTextScreen().find("\n3d Graphics   v1.1 prx"), std::string::npos) << hxcmdTextScreen();
  }
  // The commands that belong to later work are there and end quietly.
  for (const char* typed : {"zxRedraw ", "zxRender ", "zxWireframe ", "zxHide ", "zx3dVars ", "zxSelect "}) {
    SCOPED_TRACE(typed);
    hxcmdClearTextScreen();
    hxcmdTypeText(typed);
    EXPECT_EQ(hxcmdTextScreen().find("Unknown command"), std::string::npos) << hxcmdTextScreen();
  }
}

}  // namespace
}  // namespace zentrix
