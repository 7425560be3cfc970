// Menus, their items by position and by command, and a window's menu bar.
#include <string>

#include <gtest/gtest.h>

#include "platform_fixture.h"

namespace {

// SetUp builds one tree for the tests below: the bar holds two popups and one plain command. A
// popup's handle travels in the item id argument, hence the casts to UINT_PTR. The popups are
// filled before they are attached, and attaching makes them part of the bar, which the destroy
// test relies on.
class Menus : public FreshPlatform {
 protected:
  void SetUp() override {
    FreshPlatform::SetUp();
    bar = CreateMenu();
    file = CreatePopupMenu();
    view = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(file, MF_STRING, 100, "&Open"));
    ASSERT_TRUE(AppendMenu(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(file, MF_STRING | MF_GRAYED, 101, "E&xit"));
    ASSERT_TRUE(AppendMenu(view, MF_STRING, 200, "&Redraw"));
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&3D Graphics"));
    ASSERT_TRUE(AppendMenu(bar, MF_STRING, 300, "&Help"));
  }
  // Compares the returned length with the terminated text, so every lookup checks both. A lookup
  // that finds nothing must still terminate the buffer, because it starts uninitialised and is
  // read in either case.
  static std::string text(HMENU menu, UINT item, UINT flags) {
    char buffer[64];
    const int length = GetMenuString(menu, item, buffer, sizeof buffer, flags);
    EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
    return buffer;
  }
  HMENU bar = nullptr;
  HMENU file = nullptr;
  HMENU view = nullptr;
};

TEST_F(Menus, ItemTextsByPositionAndByCommand) {
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  EXPECT_EQ(text(bar, 0, MF_BYPOSITION), "&File");
  EXPECT_EQ(text(bar, 1, MF_BYPOSITION), "&3D Graphics");
  EXPECT_EQ(text(bar, 2, MF_BYPOSITION), "&Help");
  EXPECT_EQ(text(bar, 3, MF_BYPOSITION), "");
  EXPECT_EQ(text(file, 1, MF_BYPOSITION), "") << "separator";
  // By command the submenus are searched too.
  EXPECT_EQ(text(bar, 101, MF_BYCOMMAND), "E&xit");
  EXPECT_EQ(text(bar, 200, MF_BYCOMMAND), "&Redraw");
  EXPECT_EQ(text(bar, 300, MF_BYCOMMAND), "&Help");
  EXPECT_EQ(text(bar, 999, MF_BYCOMMAND), "");
  EXPECT_EQ(GetSubMenu(bar, 1), view);
  // Position 2 is a plain command, so it has no submenu, and -1 must not be taken as an index.
  EXPECT_EQ(GetSubMenu(bar, 2), nullptr);
  EXPECT_EQ(GetSubMenu(bar, -1), nullptr);
}

TEST_F(Menus, TextsAreCutToTheBuffer) {
  char buffer[5] = "????";
  // Five bytes hold four characters and the terminator, so the copy stops after the blank and the
  // result counts 4, not the full 12.
  EXPECT_EQ(GetMenuString(bar, 1, buffer, sizeof buffer, MF_BYPOSITION), 4);
  EXPECT_STREQ(buffer, "&3D ");
  EXPECT_EQ(GetMenuString(bar, 1, nullptr, 0, MF_BYPOSITION), 12) << "without a buffer: the length";
}

TEST_F(Menus, DestroyingAMenuTakesItsSubmenusAlong) {
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  EXPECT_EQ(GetMenuItemCount(file), -1);
  // The view popup already went with the bar, so its handle is dead and a second destroy fails.
  EXPECT_FALSE(DestroyMenu(view));
  EXPECT_FALSE(AppendMenu(bar, MF_STRING, 1, "x"));
}

TEST_F(Menus, AMenuCannotHoldItself) {
  // The bar already contains this popup, so hanging the bar below it would close a loop through
  // two menus. The next call tries the direct loop.
  EXPECT_FALSE(AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "loop"));
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "loop"));
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0x7777, "no such menu"));
  // Still three items: a refused append leaves nothing behind.
  EXPECT_EQ(GetMenuItemCount(bar), 3);
}

TEST_F(Menus, AWindowKeepsItsMenuBar) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "MenuOwner";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND frame = CreateWindowEx(0, "MenuOwner", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetMenu(frame), nullptr);
  EXPECT_TRUE(SetMenu(frame, bar));
  EXPECT_EQ(GetMenu(frame), bar);
  // A refused handle must not clear the bar that is already set.
  EXPECT_FALSE(SetMenu(frame, reinterpret_cast<HMENU>(0x5555)));
  EXPECT_EQ(GetMenu(frame), bar);
  DestroyMenu(bar);
  EXPECT_EQ(GetMenu(frame), nullptr) << "a destroyed menu is no menu";
}

}  // namespace
