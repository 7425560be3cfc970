/*
 * Fills the platform with windows, a timer, a posted message, focus and reset hooks, then checks
 * that one reset clears it all, the window class included.
 */
#include "internal/layers.h"
#include "window_test_support.h"

using namespace wintest;

namespace {
class PlatformResetTest : public WindowTest {};
}  // namespace

TEST_F(PlatformResetTest, ResetDestroysEverythingAndRunsTheLayersHooksLastFirst) {
  // Static because the hooks capture nothing and can reach only such variables. The flag keeps
  // them from recording during a reset outside this test.
  static std::vector<int> hookOrder;
  static bool armed = false;
  hookOrder.clear();
  armed = true;
  pf::registerResetHook([] { if (armed) hookOrder.push_back(1); });
  pf::registerResetHook([] { if (armed) hookOrder.push_back(2); });

  pfUseVirtualClock(true);
  HWND top = makeTopLevel({0, 0, 10, 10});
  HWND child = makeChild(top, {0, 0, 5, 5});
  SetTimer(top, 1, 10, nullptr);
  PostMessage(top, WM_USER, 0, 0);
  SetFocus(child);
  log().clear();
  pfResetForTests();
  armed = false;

  EXPECT_EQ(hookOrder, (std::vector<int>{2, 1}));
  // The log survives the reset, so it can show that parent and child each got WM_DESTROY.
  EXPECT_EQ(received(WM_DESTROY).size(), 2u) << "windows go with their messages";
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(pfVirtualClockInUse());
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(pf::millisecondsToNextTimer(), -1);
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  WNDCLASS info{};
  EXPECT_FALSE(GetClassInfo(nullptr, kClass, &info));
}
