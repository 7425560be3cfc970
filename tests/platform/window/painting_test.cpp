/*
 * Checks how invalid areas build up, how they shrink and which windows they reach when others are
 * hidden, moved or redrawn. Each window's pending area is read back in its own client coordinates
 * as a single bounding rectangle. Pumping paints whatever is pending, so the tests pump between
 * steps to start the next one with nothing invalid.
 */
#include "window_test_support.h"

using namespace wintest;

namespace {
class PaintingTest : public WindowTest {
 protected:
  static RECT updateOf(HWND w) {
    // The -1 values would show up in a comparison if the call reported an update area without
    // filling in the rectangle. No update area is returned as all zeros.
    RECT r{-1, -1, -1, -1};
    if (!GetUpdateRect(w, &r, FALSE)) return RECT{0, 0, 0, 0};
    return r;
  }
};

// RECT has no equality operator of its own, so the four edges are compared one by one.
bool same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

TEST_F(PaintingTest, TheUpdateRegionIsTheBoundOfWhatWasInvalidated) {
  HWND w = makeTopLevel({0, 0, 100, 100});
  pfPumpMessages();
  const RECT a{10, 10, 20, 20}, b{50, 5, 60, 15}, past{90, 90, 200, 200};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  // The bound takes the smallest left and top, 10 and 5, and the largest right and bottom, 60 and
  // 20, so it also covers ground that neither rectangle touched.
  EXPECT_TRUE(same(updateOf(w), RECT{10, 5, 60, 20}));
  InvalidateRect(w, &past, FALSE);
  EXPECT_TRUE(same(updateOf(w), RECT{10, 5, 100, 100})) << "clipped to the client area";
  // This strip spans the full height of the pending area, so removing it leaves a rectangle and
  // simply moves the left edge from 10 to 30.
  const RECT left{0, 0, 30, 100};
  ValidateRect(w, &left);
  EXPECT_TRUE(same(updateOf(w), RECT{30, 5, 100, 100}));
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
}

TEST_F(PaintingTest, BeginPaintErasesOnlyWhenAskedAndValidates) {
  HWND w = makeTopLevel({0, 0, 100, 100});
  pfPumpMessages();
  for (BOOL erase : {FALSE, TRUE}) {
    log().clear();
    InvalidateRect(w, nullptr, erase);
    PAINTSTRUCT ps{};
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    // The erase message is sent from inside BeginPaint, and only if the invalidation asked for it.
    EXPECT_EQ(received(WM_ERASEBKGND).size(), erase ? 1u : 0u);
    EXPECT_EQ(ps.fErase, erase) << "the class has no brush, so erasing is left to the painter";
    EXPECT_TRUE(same(ps.rcPaint, RECT{0, 0, 100, 100}));
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  }
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceOnlyWhenSomethingIsInvalid) {
  HWND w = makeTopLevel({0, 0, 100, 100});
  pfPumpMessages();
  log().clear();
  UpdateWindow(w);
  EXPECT_TRUE(received(WM_PAINT).empty());
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  EXPECT_EQ(received(WM_PAINT).size(), 1u);
  // The direct paint used up the invalid area, so no second paint is left for the pump.
  EXPECT_EQ(pfPumpMessages(), 0);
}

TEST_F(PaintingTest, ChildrenAreInvalidatedWithAParentThatDoesNotClipThem) {
  struct Case {
    const char* what;
    DWORD parentStyle;
    UINT flags;
    bool childInvalid;
  };
  // The parent's style decides by default; the two child flags override it, one in each direction.
  const Case cases[] = {
      {"no clip children", 0, RDW_INVALIDATE, true},
      {"clip children", WS_CLIPCHILDREN, RDW_INVALIDATE, false},
      {"no children asked", 0, RDW_INVALIDATE | RDW_NOCHILDREN, false},
      {"all children asked", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND parent = makeTopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | c.parentStyle);
    HWND child = makeChild(parent, {10, 10, 40, 40});
    HWND elsewhere = makeChild(parent, {60, 60, 90, 90});
    pfPumpMessages();
    const RECT area{0, 0, 20, 20};
    RedrawWindow(parent, &area, nullptr, c.flags);
    EXPECT_EQ(GetUpdateRect(child, nullptr, FALSE) != FALSE, c.childInvalid);
    if (c.childInvalid) {
      // The area overlaps the child from 10 to 20 in parent coordinates, which is 0 to 10 in the
      // child's own.
      EXPECT_TRUE(same(updateOf(child), RECT{0, 0, 10, 10}));
    }
    EXPECT_FALSE(GetUpdateRect(elsewhere, nullptr, FALSE)) << "outside the area";
    // Removes this case's windows so that the next case starts without them.
    DestroyWindow(parent);
  }
}

TEST_F(PaintingTest, RedrawWithUpdateNowPaintsTheWindowBeforeReturning) {
  HWND host = makeTopLevel({0, 0, 100, 100});
  HWND overlay = makeChild(host, {0, 0, 100, 100});
  pfPumpMessages();
  log().clear();
  // With these flags the host is painted before the call returns, and the overlay gets no message
  // although it spans the whole client area. The empty pump shows that no paint was merely
  // postponed.
  RedrawWindow(host, nullptr, nullptr, 0x141);
  EXPECT_EQ(messagesOf(host), (std::vector<UINT>{WM_PAINT}));
  EXPECT_TRUE(messagesOf(overlay).empty());
  EXPECT_EQ(pfPumpMessages(), 0);
}

TEST_F(PaintingTest, HidingAWindowInvalidatesWhatWasUnderIt) {
  HWND parent = makeTopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = makeChild(parent, {10, 10, 30, 30});
  HWND below = makeTopLevel({0, 0, 100, 100});
  HWND above = makeTopLevel({50, 50, 80, 80});
  // Newer top-level windows open in front, so without this step the window would cover the parent.
  // The order from the front is now above, parent, below.
  SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  pfPumpMessages();

  ShowWindow(child, SW_HIDE);
  EXPECT_TRUE(same(updateOf(parent), RECT{10, 10, 30, 30}));
  EXPECT_FALSE(IsWindowVisible(child));
  pfPumpMessages();
  ShowWindow(child, SW_SHOW);
  EXPECT_TRUE(same(updateOf(child), RECT{0, 0, 20, 20})) << "shown: it paints itself";
  EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE));
  pfPumpMessages();

  ShowWindow(above, SW_HIDE);
  // The parent and the window behind it are both invalidated, even though the parent covers that
  // part of the lower one.
  EXPECT_TRUE(same(updateOf(parent), RECT{50, 50, 80, 80}));
  EXPECT_TRUE(same(updateOf(below), RECT{50, 50, 80, 80}));
  EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE)) << "not under the hidden window";
  pfPumpMessages();

  MoveWindow(child, 40, 40, 20, 20, FALSE);
  EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE)) << "moved without repaint";
  EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
  // The child goes from x 40 to x 60 and is 20 wide, so old and new places do not overlap and the
  // parent must repaint the whole old rectangle.
  MoveWindow(child, 60, 40, 20, 20, TRUE);
  EXPECT_TRUE(same(updateOf(parent), RECT{40, 40, 60, 60}));
  EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));
  pfPumpMessages();

  // Brought back and painted first, so that the last check can tell whether hiding the parent
  // touches a window in front of it.
  ShowWindow(above, SW_SHOWNA);
  pfPumpMessages();
  ShowWindow(parent, SW_HIDE);
  EXPECT_TRUE(same(updateOf(below), RECT{0, 0, 100, 100}));
  EXPECT_FALSE(GetUpdateRect(above, nullptr, FALSE)) << "it was never covered by the hidden window";
}

TEST_F(PaintingTest, HiddenWindowsGetNoPaint) {
  HWND parent = makeTopLevel({0, 0, 100, 100}, WS_POPUP);
  HWND child = makeChild(parent, {0, 0, 10, 10});
  InvalidateRect(child, nullptr, FALSE);
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the parent is hidden";
  // Showing the parent makes the child visible too, so both can now have paints due and the order
  // matters.
  ShowWindow(parent, SW_SHOWNA);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, parent) << "parents paint before their children";
}
