// The module's menu in the host's menu bar: there while the module is
// loaded, before the host's Help menu, one item per command, each typing
// its command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zentrix/host/module_in_host.h"

namespace zentrix {
namespace {

class ModuleMenu : public testing::ModuleInHost {
 protected:
  static std::vector<std::string> itemTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[64] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      texts.emplace_back(text);
    }
    return texts;
  }
};

TEST_F(ModuleMenu, StandsBeforeHelpWhileTheModuleIsLoaded) {
  const std::vector<std::string> hostMenus = {"&File", "&Edit", "&View", "&Help"};
  EXPECT_EQ(itemTexts(GetMenu(hxcmdMainFrame())), hostMenus);

  startModule();
  HMENU bar = GetMenu(hxcmdMainFrame());
  // Named by the language library beside the program.
  const std::vector<std::string> menus = itemTexts(bar);
  ASSERT_EQ(menus.size(), 5u);
  EXPECT_EQ(menus[3].substr(0, 3), "&3D") << menus[3];
  EXPECT_EQ(menus[4], "&Help");
  HMENU graphics = GetSubMenu(bar, 3);
  ASSERT_NE(graphics, nullptr);
  const std::vector<std::string> items = itemTexts(graphics);
  EXPECT_EQ(items.size(), 11u);

  unloadModule();
  EXPECT_EQ(itemTexts(GetMenu(hxcmdMainFrame())), hostMenus);
}

TEST_F(ModuleMenu, AnItemRunsItsCommand) {
  startModule();
  HMENU graphics = GetSubMenu(GetMenu(hxcmdMainFrame()), 3);
  ASSERT_NE(graphics, nullptr);
  // The version command is the ninth item.
  const UINT versionItem = GetMenuItemID(graphics, 8);
  hxcmdClearTextScreen();
  SendMessage(hxcmdMainFrame(), WM_COMMAND, versionItem, 0);
  pfPumpMessages();
  EXPECT_NE(hxcmdTextScreen().find("3d Graphics   v1.1 prx"), std::string::npos) << hxcmdTextScreen();
}

}  // namespace
}  // namespace zentrix
