/*
 * Draws lines, rectangles, text and single pixels into a window and compares the result pixel by
 * pixel. The fixture opens a window with a device context, and the tests select pens, brushes and
 * modes into that context before they draw. Results are read in client coordinates through the
 * context, or in screen coordinates past it, which shows where the drawing really landed. Pens and
 * brushes have to be deselected before they can be deleted, so tests put stock objects back first.
 */
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "screen_fixture.h"

namespace {

using screentest::kWindowColor;
using screentest::ScreenTest;
using PixelSet = std::set<std::pair<int, int>>;

// The client area starts at screen position (20, 10) and measures 100 by 80, numbers that the
// helpers and the expected positions repeat. A change of the window's place or size must be
// carried through to them.
class GdiDrawingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    hwnd = window(20, 10, 100, 80);
    dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
  }
  void TearDown() override {
    ReleaseDC(hwnd, dc);
    ScreenTest::TearDown();
  }

  // Client pixels that differ from the background.
  PixelSet inkedPixels() {
    PixelSet inked;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x)
        if (GetPixel(dc, x, y) != kWindowColor) inked.insert({x, y});
    return inked;
  }
  // The same client area read straight from the screen, as 100 * 80 colours. The right and bottom
  // edges are 20 + 100 and 10 + 80, both exclusive.
  std::vector<COLORREF> clientPixels() { return pfScreenRegion(RECT{20, 10, 120, 90}); }

  HWND hwnd = nullptr;
  HDC dc = nullptr;
};

TEST_F(GdiDrawingTest, LinesFollowBresenhamAndLeaveOutTheEndPoint) {
  MoveToEx(dc, 1, 1, nullptr);
  LineTo(dc, 6, 3);
  // The line rises 2 over 5 steps, so y is 1.4 at x = 2 and 1.8 at x = 3, which round to 1 and 2.
  // The end point (6, 3) is not drawn.
  EXPECT_EQ(inkedPixels(), (PixelSet{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}));
  POINT previous{};
  // The position handed back is the end of the line, although that pixel was left out. This is
  // what lets joined lines meet without drawing the joint twice.
  MoveToEx(dc, 0, 0, &previous);
  EXPECT_EQ(previous.x, 6);
  EXPECT_EQ(previous.y, 3);
  // Steep lines step along y.
  LineTo(dc, 0, 0);  // zero length: nothing
  MoveToEx(dc, 50, 10, nullptr);
  LineTo(dc, 52, 14);
  const PixelSet inked = inkedPixels();
  // Tests for membership only, since the pixels of the first line are still in the window.
  for (auto p : PixelSet{{50, 10}, {51, 11}, {51, 12}, {52, 13}}) EXPECT_TRUE(inked.count(p)) << p.first << "," << p.second;
  EXPECT_FALSE(inked.count({52, 14}));
}

TEST_F(GdiDrawingTest, DrawingLandsInTheClientAreaOnlyAndAtItsOffset) {
  // Client row 5 is screen row 15, and the line must stop at columns 20 and 119, the first and
  // last of the client area.
  MoveToEx(dc, -50, 5, nullptr);
  LineTo(dc, 500, 5);
  EXPECT_EQ(pfScreenPixel(20, 15), RGB(0, 0, 0));
  EXPECT_EQ(pfScreenPixel(119, 15), RGB(0, 0, 0));
  EXPECT_EQ(pfScreenPixel(19, 15), screentest::kDesktop);
  EXPECT_EQ(pfScreenPixel(120, 15), screentest::kDesktop);
  EXPECT_EQ(SetPixel(dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(pfScreenPixel(23, 14), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 3, 4), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 100, 4), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, -1, 4, RGB(1, 2, 3)), CLR_INVALID);
}

TEST_F(GdiDrawingTest, HugeCoordinatesAreClippedWithoutWalkingTheWholeLine) {
  // The distance between these ends is 2^32 - 1, more than an int can hold, so clipping needs
  // wider arithmetic. Stepping through the line pixel by pixel would take over four billion steps.
  MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
  LineTo(dc, INT_MAX, INT_MAX);
  MoveToEx(dc, INT_MIN, 7, nullptr);
  LineTo(dc, INT_MAX, 7);
  EXPECT_EQ(GetPixel(dc, 0, 7), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 99, 7), RGB(0, 0, 0));
  // The outline lies far outside the window, so only the filling is visible, and it covers the
  // lines drawn before.
  EXPECT_TRUE(Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  EXPECT_EQ(GetPixel(dc, 50, 50), RGB(255, 255, 255));  // the default white brush fills the inside
}

TEST_F(GdiDrawingTest, InvertingTwiceRestoresThePicture) {
  const RECT stripe{10, 10, 60, 40};
  HBRUSH red = CreateSolidBrush(RGB(200, 40, 40));
  FillRect(dc, &stripe, red);
  const std::vector<COLORREF> before = clientPixels();
  HPEN thin = CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(255, 255, 255));
  // The call returns the mode it replaces, which shows that a new context starts with R2_COPYPEN.
  EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
  for (HPEN pen : {thin, wide}) {
    SelectObject(dc, pen);
    // Inverting is its own inverse, so the second pass restores the picture even where shapes
    // overlap, provided both passes touch the same pixels equally often.
    for (int pass = 0; pass < 2; ++pass) {
      MoveToEx(dc, 2, 70, nullptr);
      LineTo(dc, 95, 3);
      LineTo(dc, 30, 78);
      Rectangle(dc, 5, 5, 50, 30);
      if (pass == 0) {
        EXPECT_NE(clientPixels(), before);
        // Two sides of the outline meet in this corner. Were it inverted once for each side, the
        // two changes would cancel and the window colour would show.
        EXPECT_EQ(GetPixel(dc, 5, 5), RGB(5, 5, 5));  // inverted window colour
      }
    }
    EXPECT_EQ(clientPixels(), before);
  }
  // Takes the last pen out of the context, as a selected object cannot be deleted.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(thin);
  DeleteObject(wide);
  DeleteObject(red);
}

// The low bytes 0x0F and 0xAA contain all four pairings of a pen bit with a screen bit, so that
// byte alone tells the sixteen modes apart. For R2_XORPEN it becomes 0xA5. The complements are
// masked to 24 bits, because inverting would also set the top byte, which is no part of the
// colour.
TEST_F(GdiDrawingTest, EveryRasterOperationCombinesPenAndScreenBits) {
  constexpr COLORREF kPen = 0x00F0CC0Fu;
  constexpr COLORREF kScreen = 0x003355AAu;
  const struct {
    int mode;
    COLORREF expected;
  } cases[] = {
      {R2_BLACK, 0},
      {R2_NOTMERGEPEN, ~(kPen | kScreen) & 0xFFFFFFu},
      {R2_MASKNOTPEN, ~kPen & kScreen & 0xFFFFFFu},
      {R2_NOTCOPYPEN, ~kPen & 0xFFFFFFu},
      {R2_MASKPENNOT, kPen & ~kScreen & 0xFFFFFFu},
      {R2_NOT, ~kScreen & 0xFFFFFFu},
      {R2_XORPEN, kPen ^ kScreen},
      {R2_NOTMASKPEN, ~(kPen & kScreen) & 0xFFFFFFu},
      {R2_MASKPEN, kPen & kScreen},
      {R2_NOTXORPEN, ~(kPen ^ kScreen) & 0xFFFFFFu},
      {R2_NOP, kScreen},
      {R2_MERGENOTPEN, (~kPen | kScreen) & 0xFFFFFFu},
      {R2_COPYPEN, kPen},
      {R2_MERGEPENNOT, (kPen | ~kScreen) & 0xFFFFFFu},
      {R2_MERGEPEN, kPen | kScreen},
      {R2_WHITE, 0xFFFFFFu},
  };
  HPEN pen = CreatePen(PS_SOLID, 1, kPen);
  SelectObject(dc, pen);
  for (const auto& c : cases) {
    // Puts the starting colour back for each mode. SetPixel writes its colour directly, without
    // regard to the mode left by the previous round.
    SetPixel(dc, 10, 10, kScreen);
    SetROP2(dc, c.mode);
    MoveToEx(dc, 10, 10, nullptr);
    LineTo(dc, 11, 10);
    EXPECT_EQ(GetPixel(dc, 10, 10), c.expected) << "mode " << c.mode;
  }
  // Valid modes run from 1 to 16. Values on either side return 0 and leave the mode of the last
  // table row in place.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(GetROP2(dc), R2_WHITE);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST_F(GdiDrawingTest, RectanglesHaveAPenOutlineAndABrushInside) {
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HPEN green = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
  EXPECT_EQ(SelectObject(dc, blue), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, green), GetStockObject(BLACK_PEN));
  // The pen is 2 wide and lies inside the bounds: columns 10 to 11 and 18 to 19, rows 10 to 11 and
  // 14 to 15. The blue filling is left with columns 12 to 17 and rows 12 to 13.
  Rectangle(dc, 10, 10, 20, 16);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 11, 11), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 12, 12), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 19, 15), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 20, 12), kWindowColor);  // right and bottom excluded
  EXPECT_EQ(GetPixel(dc, 12, 16), kWindowColor);
  // A null pen leaves only the fill; a null brush only the outline.
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 30, 10, 34, 14);
  // Without an outline the filling reaches the corner itself.
  EXPECT_EQ(GetPixel(dc, 30, 10), RGB(0, 0, 255));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 40, 10, 46, 16);
  EXPECT_EQ(GetPixel(dc, 40, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 42, 12), kWindowColor);
  // Deleting what is still selected is refused.
  SelectObject(dc, blue);
  EXPECT_FALSE(DeleteObject(blue));
  // Selecting another brush releases the blue one, after which the same delete succeeds.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_TRUE(DeleteObject(green));
  // The handle died with the first delete, so it can be neither deleted again nor selected.
  EXPECT_FALSE(DeleteObject(green));
  EXPECT_EQ(SelectObject(dc, green), nullptr);
}

TEST_F(GdiDrawingTest, NullAndDashedPens) {
  SelectObject(dc, GetStockObject(NULL_PEN));
  MoveToEx(dc, 0, 5, nullptr);
  LineTo(dc, 99, 5);
  EXPECT_TRUE(inkedPixels().empty());
  HPEN dash = CreatePen(PS_DASH, 0, RGB(0, 0, 0));
  SelectObject(dc, dash);
  MoveToEx(dc, 0, 5, nullptr);
  LineTo(dc, 30, 5);
  EXPECT_EQ(inkedPixels().size(), 18u + 6u);  // 18 on, 6 off, 6 on
  EXPECT_EQ(GetPixel(dc, 17, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 18, 5), kWindowColor);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(dash);
  // A negative width and an unknown style are refused with a null handle.
  EXPECT_EQ(CreatePen(PS_SOLID, -1, 0), nullptr);
  EXPECT_EQ(CreatePen(99, 1, 0), nullptr);
}

TEST_F(GdiDrawingTest, SystemColourBrushesFollowTheScheme) {
  const RECT cell{0, 0, 4, 4};
  pfSetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  // A system colour can stand in for a brush as its index plus one. The added one keeps colour
  // index 0 distinct from a null handle.
  FillRect(dc, &cell, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(1, 2, 3));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(GetBrushColor(face), RGB(1, 2, 3));
  pfSetSysColor(COLOR_BTNFACE, RGB(9, 8, 7));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(9, 8, 7));
  // The brush was obtained before the change and yet shows the new colour, so it refers to the
  // scheme rather than keeping the colour it began with.
  EXPECT_EQ(GetBrushColor(face), RGB(9, 8, 7));
  EXPECT_EQ(GetBrushColor(reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), RGB(9, 8, 7));
  EXPECT_TRUE(DeleteObject(face));  // system objects survive
  EXPECT_EQ(GetBrushColor(face), RGB(9, 8, 7));
  EXPECT_EQ(GetBrushColor(nullptr), CLR_INVALID);
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST_F(GdiDrawingTest, TextUsesTheCellFontAndColours) {
  SetTextColor(dc, RGB(200, 0, 0));
  SetBkColor(dc, RGB(0, 0, 200));
  EXPECT_TRUE(TextOut(dc, 10, 20, "Hi", 2));
  int ink = 0;
  int paper = 0;
  // The ranges cover two cells of 8 by 13 pixels from (10, 20): columns 10 to 25 and rows 20 to
  // 32.
  for (int y = 20; y < 33; ++y) {
    for (int x = 10; x < 26; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // A comparison counts as 0 or 1, so these sums count the pixels in the text and background
      // colours. Together they must fill both cells, which rules out a third colour.
      ink += c == RGB(200, 0, 0);
      paper += c == RGB(0, 0, 200);
    }
  }
  EXPECT_GT(ink, 10);
  EXPECT_EQ(ink + paper, 2 * 8 * 13);  // two opaque cells
  EXPECT_EQ(GetPixel(dc, 26, 20), kWindowColor);
  // Transparent text leaves the background alone; a missing glyph is drawn as a box.
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 50, 50, "\x01", 1);
  EXPECT_EQ(GetPixel(dc, 50, 50), kWindowColor);
  EXPECT_EQ(GetPixel(dc, 51, 52), RGB(200, 0, 0));
  EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(dc, 0, 0, "x", -1));
}

TEST_F(GdiDrawingTest, ContextsOfGoneWindowsAndUnknownHandlesDoNothing) {
  // A second context on the same window, released within the test. The fixture's own one stays
  // open until TearDown, which has to cope with the window being gone.
  HDC other = GetDC(hwnd);
  DestroyWindow(hwnd);
  EXPECT_EQ(WindowFromDC(other), nullptr);
  EXPECT_EQ(GetPixel(other, 1, 1), CLR_INVALID);
  // Drawing still reports success, since the context itself is valid until it is released. An
  // unknown handle further down fails instead.
  EXPECT_TRUE(Rectangle(other, 0, 0, 10, 10));  // nowhere to land
  EXPECT_EQ(ReleaseDC(nullptr, other), 1);
  // The release went through without the window's handle, and a second one finds no context and
  // returns 0.
  EXPECT_EQ(ReleaseDC(nullptr, other), 0);
  HDC bogus = reinterpret_cast<HDC>(0x7777);
  EXPECT_FALSE(LineTo(bogus, 1, 1));
  EXPECT_EQ(GetDeviceCaps(bogus, BITSPIXEL), 0);
  EXPECT_EQ(GetDC(hwnd), nullptr);
}

TEST_F(GdiDrawingTest, TheScreenContextDrawsOverEveryWindow) {
  HDC screen = GetDC(nullptr);
  const RECT all{0, 0, screentest::kScreenWidth, screentest::kScreenHeight};
  HBRUSH grey = CreateSolidBrush(RGB(77, 77, 77));
  FillRect(screen, &all, grey);
  EXPECT_EQ(pfScreenPixel(0, 0), RGB(77, 77, 77));
  // This point lies inside the fixture's window and (0, 0) on the desktop, so the fill was not
  // clipped around the window.
  EXPECT_EQ(pfScreenPixel(50, 50), RGB(77, 77, 77));
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), screentest::kScreenWidth);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), screentest::kScreenHeight);
  ReleaseDC(nullptr, screen);
  DeleteObject(grey);
}

}  // namespace
