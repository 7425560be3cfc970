/*
 * Checks the system palette of an 8-bit display and the logical palettes that programs realize
 * into it. The fixture lowers the depth and holds a screen DC, through which the tests select a
 * palette, realize it and read the 256 system entries back. Selecting only attaches a palette to
 * the DC; realizing matches its colours to system entries, and adds new ones just for a foreground
 * selection. Tests that select a palette put the default one back before deleting it, because a
 * selected palette cannot be deleted.
 */
#include <vector>

#include "screen_fixture.h"

namespace {

using screentest::ScreenTest;

// A logical palette with the given colours.
HPALETTE makePalette(const std::vector<COLORREF>& colors) {
  // The structure declares one entry itself, so the others need storage behind it.
  std::vector<unsigned char> storage(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(colors.size());
  PALETTEENTRY* entries = lp->palPalEntry;
  for (std::size_t i = 0; i < colors.size(); ++i)
    entries[i] = PALETTEENTRY{GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
  return CreatePalette(lp);
}

class PaletteTest : public ScreenTest {
 protected:
  // The base SetUp sets 32 bits per pixel, so the depth is lowered after it.
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(pfSetDisplayBitsPerPixel(8));
    dc = GetDC(nullptr);
  }
  void TearDown() override {
    ReleaseDC(nullptr, dc);
    ScreenTest::TearDown();
  }
  std::vector<PALETTEENTRY> systemEntries() {
    std::vector<PALETTEENTRY> entries(256);
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries.data()), 256u);
    return entries;
  }
  HDC dc = nullptr;
};

TEST_F(PaletteTest, TheSystemPaletteHasTheStaticColoursAtBothEnds) {
  const auto e = systemEntries();
  auto color = [&](int i) { return RGB(e[i].peRed, e[i].peGreen, e[i].peBlue); };
  EXPECT_EQ(color(0), RGB(0, 0, 0));
  EXPECT_EQ(color(7), RGB(192, 192, 192));
  EXPECT_EQ(color(249), RGB(255, 0, 0));
  EXPECT_EQ(color(254), RGB(0, 255, 255));
  EXPECT_EQ(color(255), RGB(255, 255, 255));
  // A null buffer with a count of 0 asks for the size of the palette.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 256u);
  // Only entries 250 to 255 are left from that start, so 6 of the 100 wanted are copied.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 100, std::vector<PALETTEENTRY>(100).data()), 6u);
  ASSERT_TRUE(pfSetDisplayBitsPerPixel(24));
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, std::vector<PALETTEENTRY>(256).data()), 0u);
}

TEST_F(PaletteTest, RealizingInTheForegroundTakesFreeEntriesButNeverStaticOnes) {
  const COLORREF odd = RGB(13, 171, 99);
  HPALETTE palette = makePalette({RGB(0, 0, 0), odd, RGB(255, 255, 255)});
  ASSERT_NE(palette, nullptr);
  // In the background only what the display already has is matched.
  SelectPalette(dc, palette, TRUE);
  // The result is 3 here and in the foreground, so it does not tell whether the odd colour got an
  // entry. The system entries are searched for that.
  EXPECT_EQ(RealizePalette(dc), 3u);
  const auto before = systemEntries();
  for (const auto& entry : before) EXPECT_FALSE(entry.peRed == 13 && entry.peGreen == 171 && entry.peBlue == 99);
  // SelectPalette returns the palette selected before, which is this same one.
  EXPECT_EQ(SelectPalette(dc, palette, FALSE), palette);
  EXPECT_EQ(RealizePalette(dc), 3u);
  const auto after = systemEntries();
  int slot = -1;
  for (int i = 0; i < 256; ++i)
    if (after[i].peRed == 13 && after[i].peGreen == 171 && after[i].peBlue == 99) slot = i;
  // The static colours hold entries 0 to 9 and 246 to 255, so a new colour may only land between
  // them.
  EXPECT_GE(slot, 10);
  EXPECT_LT(slot, 246);
  for (int i : {0, 9, 246, 255}) EXPECT_EQ(after[i].peRed, before[i].peRed) << i;
  // GDI colours now find the new entry.
  EXPECT_EQ(SetPixel(dc, 0, 0, odd), odd);
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteTest, PaletteEntriesAndNearestIndex) {
  HPALETTE palette = makePalette({RGB(0, 0, 0), RGB(200, 0, 0), RGB(0, 0, 200)});
  PALETTEENTRY e[3]{};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
  EXPECT_EQ(GetPaletteEntries(palette, 1, 5, e), 2u);
  EXPECT_EQ(e[0].peRed, 200);
  EXPECT_EQ(e[1].peBlue, 200);
  // Squared distance decides: 20² + 30² + 10² = 1400 to the red entry, against 33400 to black.
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(180, 30, 10)), 1u);
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(0, 0, 255)), 2u);
  EXPECT_EQ(GetNearestPaletteIndex(nullptr, 0), CLR_INVALID);
  // The first selection hands back the default palette, and a palette is no object for SelectObject.
  EXPECT_EQ(SelectPalette(dc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(SelectObject(dc, palette), nullptr);
  // Refused while the DC still has it selected; the same call succeeds once the default palette is
  // back.
  EXPECT_FALSE(DeleteObject(palette));
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteTest, MalformedPalettesAreRefused) {
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  LOGPALETTE lp{0x300, 0, {{0, 0, 0, 0}}};
  EXPECT_EQ(CreatePalette(&lp), nullptr);
  // The count is made valid here, so the version alone is the reason for the refusal.
  lp.palVersion = 0x200;
  lp.palNumEntries = 1;
  EXPECT_EQ(CreatePalette(&lp), nullptr);
}

}  // namespace
