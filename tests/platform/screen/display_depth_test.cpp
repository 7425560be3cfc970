/*
 * Checks how the emulated screen behaves when its colour depth is switched while it is in use. The
 * tests set a depth, draw through a device context and read back through the context or straight
 * from the screen, so both views must agree. The depth is shared platform state and applies to
 * contexts already open. Sizes and depths that are not supported must be refused without changing
 * the current ones.
 */
#include "screen_fixture.h"

namespace {

using screentest::ScreenTest;

class DisplayDepthTest : public ScreenTest {};

// At 15 bits a channel keeps its top five bits and repeats the highest of them below: 0x87 becomes
// 16, then 16 * 8 + 4 = 0x84. At 16 bits green keeps six, so 0x43 gives 0x41 instead of 0x42.
TEST_F(DisplayDepthTest, ColoursAreQuantisedToTheDisplayDepth) {
  const struct {
    int bits;
    COLORREF given;
    COLORREF shown;
  } cases[] = {
      {15, RGB(0x87, 0x43, 0x21), RGB(0x84, 0x42, 0x21)},
      {15, RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF)},
      {16, RGB(0x87, 0x43, 0x21), RGB(0x84, 0x41, 0x21)},
      {16, RGB(0x07, 0x03, 0x07), RGB(0x00, 0x00, 0x00)},
      {24, RGB(0x87, 0x43, 0x21), RGB(0x87, 0x43, 0x21)},
      {32, RGB(0x87, 0x43, 0x21), RGB(0x87, 0x43, 0x21)},
      // The 8-bit display shows the nearest system palette entry.
      {8, RGB(250, 5, 5), RGB(255, 0, 0)},
      {8, RGB(190, 190, 195), RGB(192, 192, 192)},
  };
  HWND hwnd = window(0, 0, 50, 50);
  for (const auto& c : cases) {
    ASSERT_TRUE(pfSetDisplayBitsPerPixel(c.bits));
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
    EXPECT_EQ(SetPixel(dc, 1, 1, c.given), c.shown) << c.bits;
    EXPECT_EQ(GetPixel(dc, 1, 1), c.shown) << c.bits;
    HBRUSH brush = CreateSolidBrush(c.given);
    const RECT r{5, 5, 10, 10};
    FillRect(dc, &r, brush);
    // The window sits at the screen's origin, so client and screen coordinates agree here.
    EXPECT_EQ(pfScreenPixel(7, 7), c.shown) << c.bits;
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
  }
  EXPECT_FALSE(pfSetDisplayBitsPerPixel(12));
  // Still the depth of the last table row, as 12 was refused.
  EXPECT_EQ(pfDisplayBitsPerPixel(), 8);
}

TEST_F(DisplayDepthTest, DeviceCapabilitiesReportAPaletteOnlyAtEightBits) {
  // Opened once before the loop, so its answers must follow each change of depth.
  HDC dc = GetDC(nullptr);
  for (int bits : {8, 15, 16, 24, 32}) {
    ASSERT_TRUE(pfSetDisplayBitsPerPixel(bits));
    const bool palette = bits == 8;
    EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0, palette) << bits;
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), palette ? 256 : 0) << bits;
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  }
  ReleaseDC(nullptr, dc);
}

TEST_F(DisplayDepthTest, InversionStaysExactAtEveryDepth) {
  HWND hwnd = window(0, 0, 50, 50);
  for (int bits : {8, 15, 16, 24}) {
    ASSERT_TRUE(pfSetDisplayBitsPerPixel(bits));
    HDC dc = GetDC(hwnd);
    SetPixel(dc, 3, 3, RGB(0, 0, 0));
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, 3, 3, nullptr);
    // The end point is left out, so this line covers the single pixel (3, 3).
    LineTo(dc, 4, 3);
    // Inverting black gives white; on the 8-bit display through index 0 -> 255.
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255)) << bits;
    ReleaseDC(hwnd, dc);
  }
}

TEST_F(DisplayDepthTest, TheScreenKeepsItsPictureAcrossDepthsAndRejectsBadSizes) {
  HWND hwnd = window(0, 0, 50, 50);
  HDC dc = GetDC(hwnd);
  SetPixel(dc, 2, 2, RGB(255, 0, 0));
  ASSERT_TRUE(pfSetDisplayBitsPerPixel(8));
  ASSERT_TRUE(pfSetDisplayBitsPerPixel(24));
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0));
  ReleaseDC(hwnd, dc);
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}, {8000, 8000}}) EXPECT_FALSE(pfScreenInit(w, h));
  EXPECT_EQ(pfScreenWidth(), screentest::kScreenWidth);
  EXPECT_EQ(pfScreenPixel(-1, 0), CLR_INVALID);
  EXPECT_EQ(pfScreenPixel(screentest::kScreenWidth, 0), CLR_INVALID);
  EXPECT_TRUE(pfScreenRegion(RECT{300, 300, 400, 400}).empty());
  // Clipping leaves columns 0 to 1 and rows 0 to 2, which makes 2 * 3 = 6 pixels.
  EXPECT_EQ(pfScreenRegion(RECT{-5, -5, 2, 3}).size(), 6u);
}

}  // namespace
