#include "screen_fixture.h"

namespace {

using screentest::kWindowColor;
using screentest::ScreenTest;

constexpr COLORREF kInk = RGB(0, 0, 0);

// Fills the whole client area of the window through its own DC.
void flood(HWND hwnd, COLORREF color) {
  HDC dc = GetDC(hwnd);
  HBRUSH brush = CreateSolidBrush(color);
  const RECT all{-1000, -1000, 1000, 1000};
  FillRect(dc, &all, brush);
  ReleaseDC(hwnd, dc);
  DeleteObject(brush);
}

class WindowClippingTest : public ScreenTest {};

TEST_F(WindowClippingTest, SiblingsClipOnlyWhenTheLowerOneAsksForIt) {
  const struct {
    DWORD lowerStyle;
    bool paintsOverUpper;
  } cases[] = {{WS_CLIPSIBLINGS, false}, {0, true}};
  for (const auto& c : cases) {
    pfResetForTests();
    SetUp();
    HWND parent = window(10, 10, 150, 100, nullptr, WS_CLIPCHILDREN);
    HWND lower = window(10, 10, 60, 60, parent, c.lowerStyle);
    HWND upper = window(40, 40, 60, 50, parent);
    // Created later, the upper sibling lies above the lower one.
    ASSERT_EQ(GetWindow(parent, GW_CHILD), upper);
    flood(lower, kInk);
    EXPECT_EQ(pfScreenPixel(25, 25), kInk);
    EXPECT_EQ(pfScreenPixel(60, 60), c.paintsOverUpper ? kInk : kWindowColor) << c.lowerStyle;
    EXPECT_EQ(pfScreenPixel(100, 60), kWindowColor);  // beyond the lower window: untouched
  }
}

TEST_F(WindowClippingTest, AParentPaintsOverItsChildrenUnlessItClipsThem) {
  for (const DWORD parentStyle : {DWORD{0}, WS_CLIPCHILDREN}) {
    pfResetForTests();
    SetUp();
    HWND parent = window(10, 10, 150, 100, nullptr, parentStyle);
    window(20, 20, 40, 40, parent);
    flood(parent, kInk);
    EXPECT_EQ(pfScreenPixel(15, 15), kInk);
    EXPECT_EQ(pfScreenPixel(40, 40), parentStyle == 0 ? kInk : kWindowColor);
  }
}

TEST_F(WindowClippingTest, ChildrenStayInsideTheirParentAndTopLevelWindowsAboveCoverThem) {
  HWND back = window(10, 10, 100, 80);
  HWND child = window(50, 50, 200, 200, back);
  window(80, 15, 60, 30);  // a top-level window over the back one
  flood(child, kInk);
  EXPECT_EQ(pfScreenPixel(70, 70), kInk);
  EXPECT_EQ(pfScreenPixel(115, 70), screentest::kDesktop);  // outside the parent
  EXPECT_EQ(pfScreenPixel(100, 20), kWindowColor);          // under the window above
  // Drawing follows a window that moved; a hidden one draws nowhere.
  MoveWindow(back, 60, 60, 100, 80, FALSE);
  flood(child, RGB(9, 9, 9));
  EXPECT_EQ(pfScreenPixel(115, 115), RGB(9, 9, 9));
  ShowWindow(back, SW_HIDE);
  pfPumpMessages();
  flood(child, RGB(1, 1, 1));
  EXPECT_NE(pfScreenPixel(115, 115), RGB(1, 1, 1));
}

TEST_F(WindowClippingTest, WindowContextsReachTheNonClientArea) {
  WNDCLASS wc{};
  wc.lpfnWndProc = screentest::plainProc;
  wc.lpszClassName = "Captioned";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND hwnd = CreateWindowEx(0, "Captioned", "x", WS_VISIBLE | WS_CAPTION, 20, 20, 100, 80, nullptr, nullptr,
                             nullptr, nullptr);
  pfPumpMessages();
  HDC whole = GetWindowDC(hwnd);
  HDC client = GetDC(hwnd);
  EXPECT_EQ(SetPixel(whole, 0, 0, RGB(5, 6, 7)), RGB(5, 6, 7));
  EXPECT_EQ(pfScreenPixel(20, 20), RGB(5, 6, 7));
  EXPECT_EQ(SetPixel(client, 0, 0, RGB(8, 9, 10)), RGB(8, 9, 10));
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_GT(origin.y, 20);
  EXPECT_EQ(pfScreenPixel(origin.x, origin.y), RGB(8, 9, 10));
  EXPECT_EQ(GetPixel(client, 0, -1), CLR_INVALID);  // the caption is not the client's
  ReleaseDC(hwnd, whole);
  ReleaseDC(hwnd, client);
}

// A context kept across changes of the window layout draws where the window
// lies and what it may show after each change, not where it was when the
// context last drew.
TEST_F(WindowClippingTest, AKeptContextFollowsEveryChangeOfTheLayout) {
  HWND back = window(10, 10, 100, 80, nullptr, WS_CLIPCHILDREN);
  HWND child = window(0, 0, 100, 80, back, WS_CLIPSIBLINGS);
  HDC dc = GetDC(child);
  const COLORREF ink = RGB(1, 2, 3);
  // Whether a pixel set at client (5, 5) lands, and where on the screen.
  const auto lands = [&](int screenX, int screenY) {
    return SetPixel(dc, 5, 5, ink) == ink && pfScreenPixel(screenX, screenY) == ink;
  };
  ASSERT_TRUE(lands(15, 15));

  MoveWindow(back, 50, 40, 100, 80, FALSE);
  EXPECT_TRUE(lands(55, 45)) << "moved";
  HWND cover = window(50, 40, 20, 20);
  EXPECT_FALSE(lands(55, 45)) << "a top-level window came in front";
  SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(lands(55, 45)) << "brought in front of it";
  HWND sibling = window(0, 0, 10, 10, back);
  EXPECT_FALSE(lands(55, 45)) << "a sibling above clips it";
  SetWindowLongPtr(child, GWL_STYLE, WS_CHILD | WS_VISIBLE);
  EXPECT_TRUE(lands(55, 45)) << "no longer clipping its siblings";
  SetWindowLongPtr(child, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  SetWindowPos(sibling, nullptr, 20, 20, 10, 10, SWP_NOZORDER);
  EXPECT_TRUE(lands(55, 45)) << "the sibling moved away";
  ShowWindow(back, SW_HIDE);
  EXPECT_EQ(SetPixel(dc, 5, 5, ink), CLR_INVALID) << "the parent is hidden";
  ShowWindow(back, SW_SHOW);
  SetParent(child, cover);
  EXPECT_EQ(SetPixel(dc, 5, 5, ink), CLR_INVALID) << "the new parent lies behind the old one";
  SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(lands(55, 45));
  ASSERT_TRUE(pfScreenInit(40, 40));
  EXPECT_EQ(SetPixel(dc, 5, 5, ink), CLR_INVALID) << "off the smaller screen";
  DestroyWindow(cover);
  EXPECT_EQ(SetPixel(dc, 5, 5, ink), CLR_INVALID) << "its window is gone";
  ReleaseDC(child, dc);
}

}  // namespace
