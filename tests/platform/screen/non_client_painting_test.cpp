/*
 * Checks what the platform paints outside the client area, namely the caption, its text and the
 * menu bar, by reading pixels back from the screen. The fixture gives the caption, the menu face
 * and the menu text colours of their own, so counting one colour in a rectangle tells which part
 * was painted there. A test usually creates its window through framed(), which pumps messages so
 * that the first paint is done, then changes the window and reads the same places again. Where no
 * pump stands between a change and its check, the frame has to be repainted before the changing
 * call returns.
 */
#include <string>

#include "screen_fixture.h"

namespace {

using screentest::kDesktop;
using screentest::kWindowColor;
using screentest::ScreenTest;

// The checks compare colours exactly, so these must differ from each other and from the fixture's
// desktop and window colours. kWhite is only 5 per channel away from kWindowColor, which is enough
// for that.
constexpr COLORREF kCaption = RGB(0, 0, 128);
constexpr COLORREF kMenuFace = RGB(200, 200, 200);
constexpr COLORREF kMenuInk = RGB(0, 64, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Window placement shared by the tests: 20-pixel caption, then the menu bar.
constexpr int kLeft = 10;
constexpr int kTop = 10;
constexpr int kWidth = 180;
constexpr int kHeight = 120;
// This is row 30. In a window without a menu it is the first row of the client area, which some
// tests use to tell whether a bar is there.
constexpr int kMenuTop = kTop + 20;
// Text sits 3 pixels into a 20-pixel bar; an underline on its cell's last row.
constexpr int kMenuUnderlineY = kMenuTop + 3 + 12;

// Takes screen coordinates, with right and bottom exclusive; an empty rectangle counts 0.
int pixelsOf(COLORREF color, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += pfScreenPixel(x, y) == color ? 1 : 0;
  return n;
}

// True only if the whole run from left up to, but not including, right has the colour. One glyph
// pixel or gap in it makes it false, which is how an underline is told from ordinary text.
bool rowIs(COLORREF color, int left, int right, int y) { return pixelsOf(color, left, y, right, y + 1) == right - left; }

HMENU menuOf(std::initializer_list<const char*> items) {
  HMENU bar = CreateMenu();
  UINT_PTR id = 100;
  for (const char* text : items) AppendMenu(bar, MF_STRING, id++, text);
  return bar;
}

class NonClientPaintingTest : public ScreenTest {
 protected:
  // The base SetUp resets the platform, so the colours are set after it. The caption text colour
  // is not set here: the tests count on it being white by default.
  void SetUp() override {
    ScreenTest::SetUp();
    pfSetSysColor(COLOR_ACTIVECAPTION, kCaption);
    pfSetSysColor(COLOR_MENU, kMenuFace);
    pfSetSysColor(COLOR_MENUTEXT, kMenuInk);
  }

  HWND framed(const char* text, HMENU menu = nullptr, DWORD style = WS_POPUP | WS_CAPTION) {
    HWND hwnd = CreateWindowEx(0, "ScreenTestWindow", text, style | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr,
                               menu, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    // Pending paint messages are handled here, so callers can read pixels straight away.
    pfPumpMessages();
    return hwnd;
  }

  // White text pixels in the part of the caption where text starts.
  static int captionTextPixels() { return pixelsOf(kWhite, kLeft, kTop, kLeft + 80, kTop + 20); }
};

TEST_F(NonClientPaintingTest, ShownWindowGetsCaptionWithItsTextAndAnUntouchedClientArea) {
  framed("WWW");
  // The caption is sampled at its right end, because the text starts at the left and could cover a
  // pixel there.
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), kCaption);
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop + 19), kCaption);
  EXPECT_GT(captionTextPixels(), 10);
  // Three 8-pixel cells take 24 pixels, so nothing white may appear from 40 pixels on.
  EXPECT_EQ(pixelsOf(kWhite, kLeft + 40, kTop, kLeft + kWidth, kTop + 20), 0) << "three cells of text, no more";
  EXPECT_TRUE(rowIs(kWindowColor, kLeft, kLeft + kWidth, kTop + 20)) << "the client area starts below the caption";
  // The pixel just left of the window must still be desktop: the frame may not spill over its
  // edge.
  EXPECT_EQ(pfScreenPixel(kLeft - 1, kTop), kDesktop);
}

TEST_F(NonClientPaintingTest, WindowsWithoutNonClientAreaPaintNone) {
  const struct {
    const char* name;
    bool child;
    DWORD style;
  } cases[] = {{"child with caption style", true, WS_CAPTION}, {"top-level without caption", false, 0}};
  for (const auto& c : cases) {
    pfResetForTests();
    // Running SetUp again for each case gives a fresh screen, so the window of the case before
    // cannot hide a wrong result at the same place.
    SetUp();
    // The parent has no caption and sits at (0, 0), so the child's coordinates equal screen
    // coordinates and both cases can check the same pixels.
    HWND parent = c.child ? window(0, 0, 200, 150) : nullptr;
    const DWORD style = c.style | WS_VISIBLE | (c.child ? WS_CHILD : WS_POPUP);
    HWND hwnd = CreateWindowEx(0, "ScreenTestWindow", "WWW", style, kLeft, kTop, kWidth, kHeight, parent, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr) << c.name;
    pfPumpMessages();
    EXPECT_EQ(pixelsOf(kCaption, kLeft, kTop, kLeft + kWidth, kTop + 20), 0) << c.name;
    EXPECT_TRUE(rowIs(kWindowColor, kLeft, kLeft + kWidth, kTop)) << c.name;
  }
}

TEST_F(NonClientPaintingTest, SetWindowTextRepaintsTheCaptionAlone) {
  HWND hwnd = framed("");
  // No text means no white pixels, so those counted later come from the new text alone.
  EXPECT_EQ(captionTextPixels(), 0);
  // A mark in the client area shows whether the client was painted again.
  HDC dc = GetDC(hwnd);
  // Client (0, 0) is screen (10, 30), the pixel read at the end. A repaint of the client would
  // replace the mark with the window colour.
  SetPixel(dc, 0, 0, RGB(1, 2, 3));
  ReleaseDC(hwnd, dc);

  ASSERT_TRUE(SetWindowText(hwnd, "WWWWWWWW"));
  // Eight cells are 64 pixels wide and so reach past 40, while the single W set next must stay
  // within the first 16.
  EXPECT_GT(pixelsOf(kWhite, kLeft + 40, kTop, kLeft + 80, kTop + 20), 0);
  ASSERT_TRUE(SetWindowText(hwnd, "W"));
  EXPECT_EQ(pixelsOf(kWhite, kLeft + 16, kTop, kLeft + 80, kTop + 20), 0) << "the longer text is gone";
  EXPECT_GT(captionTextPixels(), 0);
  EXPECT_EQ(pfScreenPixel(kLeft, kTop + 20), RGB(1, 2, 3));
}

TEST_F(NonClientPaintingTest, MenuBarShowsItemsLeftToRightWithTheirMnemonicsUnderlined) {
  // "&File" takes 8 + 4*8 + 8 pixels, so "E&dit" starts 48 in and its text at 56.
  framed("", menuOf({"&File", "E&dit"}));
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kMenuTop), kMenuFace);
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kMenuTop + 19), kMenuFace);
  // These are the four cells of "File", from 8 to 40, after the 8 pixels of padding.
  EXPECT_GT(pixelsOf(kMenuInk, kLeft + 8, kMenuTop, kLeft + 40, kMenuTop + 20), 10);
  EXPECT_TRUE(rowIs(kMenuInk, kLeft + 8, kLeft + 16, kMenuUnderlineY)) << "F underlined";
  // The text of "E&dit" starts at 56, so E fills 56 to 64 and the underlined d 64 to 72.
  EXPECT_TRUE(rowIs(kMenuInk, kLeft + 64, kLeft + 72, kMenuUnderlineY)) << "d underlined";
  EXPECT_FALSE(rowIs(kMenuInk, kLeft + 56, kLeft + 64, kMenuUnderlineY)) << "E is not";
  // The second text ends at 56 + 4*8 = 88.
  EXPECT_EQ(pixelsOf(kMenuInk, kLeft + 88, kMenuTop, kLeft + kWidth, kMenuTop + 20), 0) << "two items only";
  EXPECT_TRUE(rowIs(kWindowColor, kLeft, kLeft + kWidth, kMenuTop + 20));
}

TEST_F(NonClientPaintingTest, AmpersandsOfMenuTextsAreNeverShown) {
  // "&&" is a literal ampersand: "A&&B" shows three cells, no underline; a
  // second "&x" underlines nothing more.
  framed("", menuOf({"A&&B", "&x&y"}));
  for (int cell = 0; cell < 3; ++cell) {
    const int left = kLeft + 8 + cell * 8;
    EXPECT_FALSE(rowIs(kMenuInk, left, left + 8, kMenuUnderlineY)) << cell;
  }
  // "A&B" item spans 8 + 3*8 + 8 = 40, so "xy" starts its text at 48.
  EXPECT_TRUE(rowIs(kMenuInk, kLeft + 48, kLeft + 56, kMenuUnderlineY));
  EXPECT_FALSE(rowIs(kMenuInk, kLeft + 56, kLeft + 64, kMenuUnderlineY));
  // "xy" ends at 48 + 2*8 = 64; an ampersand drawn as a cell would push ink beyond that.
  EXPECT_EQ(pixelsOf(kMenuInk, kLeft + 64, kMenuTop, kLeft + kWidth, kMenuTop + 20), 0);
}

TEST_F(NonClientPaintingTest, SetMenuAndMenuChangesRepaintTheBar) {
  HWND hwnd = framed("WWW");
  EXPECT_TRUE(rowIs(kWindowColor, kLeft, kLeft + kWidth, kMenuTop));
  HMENU bar = menuOf({"&File"});
  ASSERT_TRUE(SetMenu(hwnd, bar));
  // No messages are pumped after SetMenu, so the bar must already be on the screen when it
  // returns.
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kMenuTop), kMenuFace);
  EXPECT_TRUE(rowIs(kMenuInk, kLeft + 8, kLeft + 16, kMenuUnderlineY));
  EXPECT_GT(captionTextPixels(), 0) << "the caption stays";

  // Only the menu is changed, with no call on the window. "&File" spans 48 pixels, so the H of the
  // new item starts at 48 + 8 = 56.
  ASSERT_TRUE(AppendMenu(bar, MF_STRING, 7, "&Help"));
  EXPECT_TRUE(rowIs(kMenuInk, kLeft + 56, kLeft + 64, kMenuUnderlineY)) << "the new item shows at once";

  ASSERT_TRUE(SetMenu(hwnd, nullptr));
  // Here the client area grows into the bar's rows and has to be painted, so messages are pumped
  // first.
  pfPumpMessages();
  EXPECT_TRUE(rowIs(kWindowColor, kLeft, kLeft + kWidth, kMenuTop)) << "the client area took the bar's place";
}

TEST_F(NonClientPaintingTest, UncoveredFramesArePaintedAgain) {
  framed("WWW", menuOf({"&File"}));
  // Covers rows 0 to 59, and so the whole frame, which lies in rows 10 to 49.
  HWND cover = window(0, 0, 200, 60);
  EXPECT_EQ(pixelsOf(kCaption, 0, 0, 200, 60), 0);
  // The cases share one cover window, so the one that destroys it must come last.
  const struct {
    const char* name;
    void (*uncover)(HWND);
  } cases[] = {
      {"moved away", [](HWND w) { MoveWindow(w, 0, 100, 200, 50, TRUE); }},
      {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
      {"destroyed", [](HWND w) { DestroyWindow(w); }},
  };
  for (const auto& c : cases) {
    // Brings the cover back from whatever the previous case did, hidden or moved, before it is
    // taken away again.
    ShowWindow(cover, SW_SHOW);
    MoveWindow(cover, 0, 0, 200, 60, TRUE);
    pfPumpMessages();
    // Without this check a cover that never hid the frame would let the case pass for nothing.
    ASSERT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), kWindowColor) << c.name;
    c.uncover(cover);
    pfPumpMessages();
    EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), kCaption) << c.name;
    EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kMenuTop), kMenuFace) << c.name;
    EXPECT_GT(captionTextPixels(), 0) << c.name;
  }
}

TEST_F(NonClientPaintingTest, UncoveringKeepsWindowsInFrontIntact) {
  HWND below = framed("WWW");
  // Created later, this window lies in front. It spans x 100 to 199 and y 0 to 99, so it overlaps
  // the right part of the one below.
  HWND front = CreateWindowEx(0, "ScreenTestWindow", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 0, 100, 100,
                              nullptr, nullptr, nullptr, nullptr);
  pfPumpMessages();
  ASSERT_EQ(pfScreenPixel(150, kTop), kCaption);
  ShowWindow(below, SW_HIDE);
  pfPumpMessages();
  EXPECT_EQ(pfScreenPixel(150, 5), kCaption) << "front's caption where the hidden window was";
  EXPECT_EQ(pfScreenPixel(150, 40), kWindowColor) << "front's client where the hidden window was";
  // Only the hidden window covered this pixel, so the desktop must show again.
  EXPECT_EQ(pfScreenPixel(50, 40), kDesktop);
  DestroyWindow(front);
}

TEST_F(NonClientPaintingTest, FrameRedrawAndSchemeChangesRepaintTheFrame) {
  HWND hwnd = framed("WWW", menuOf({"&File"}));
  HDC dc = GetWindowDC(hwnd);
  // A window DC starts at the window's corner, so 40 rows are the caption and the bar.
  const RECT frame{0, 0, kWidth, 40};
  FillRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(hwnd, dc);
  ASSERT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), RGB(0, 0, 0));

  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), RGB(0, 0, 0)) << "without RDW_FRAME the frame stays";
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), kCaption);
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kMenuTop), kMenuFace);

  pfSetSysColor(COLOR_ACTIVECAPTION, RGB(90, 0, 0));
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), RGB(90, 0, 0));
  // The size is the one the fixture uses. The window outlives the new screen, and its frame must
  // appear there in the changed colour.
  ASSERT_TRUE(pfScreenInit(200, 150));
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kTop), RGB(90, 0, 0)) << "a new screen shows the frame again";
}

TEST_F(NonClientPaintingTest, WindowShorterThanItsFramePaintsOnlyWithinItself) {
  // 30 rows hold the 20 of the caption and only 10 of the bar, so the bar's last row is kMenuTop +
  // 9 and the row below belongs to the desktop.
  HWND hwnd = CreateWindowEx(0, "ScreenTestWindow", "WWW", WS_POPUP | WS_CAPTION | WS_VISIBLE, kLeft, kTop, kWidth,
                             30, nullptr, menuOf({"&File"}), nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  pfPumpMessages();
  EXPECT_EQ(pfScreenPixel(kLeft + kWidth - 1, kMenuTop + 9), kMenuFace);
  EXPECT_TRUE(rowIs(kDesktop, kLeft, kLeft + kWidth, kTop + 30));
}

}  // namespace
