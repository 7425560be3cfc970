/*
 * Holds the one colour table of the palette display and matches colours against it. The table is
 * built on first use and lookups read it in place. Realizing a foreground palette overwrites
 * middle entries, so what a lookup returns afterwards depends on the palettes realized before it.
 * Clearing puts the default table back.
 */
#include "screen/system_palette.h"

#include <limits>

#include "screen/screen_reset.h"

namespace pf::scr {

namespace {

constexpr std::array<std::array<BYTE, 3>, 20> kStaticColors{{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// The static colours are laid out so that inverting an index (R2_NOT on a
// palette display) gives the inverse colour for the common ones.
std::array<PALETTEENTRY, kSystemPaletteSize> defaultEntries() {
  std::array<PALETTEENTRY, kSystemPaletteSize> e{};
  for (int i = 0; i < kStaticEntriesPerEnd; ++i) {
    const auto& lo = kStaticColors[static_cast<std::size_t>(i)];
    const auto& hi = kStaticColors[static_cast<std::size_t>(i + kStaticEntriesPerEnd)];
    e[static_cast<std::size_t>(i)] = PALETTEENTRY{lo[0], lo[1], lo[2], 0};
    // The second ten colours go to the top end: number 13, pure red, lands at 246 + 3 = 249.
    e[static_cast<std::size_t>(kSystemPaletteSize - kStaticEntriesPerEnd + i)] = PALETTEENTRY{hi[0], hi[1], hi[2], 0};
  }
  // 6x6x6 cube at 10..225, then a grey ramp of 20 steps at 226..245.
  int index = kStaticEntriesPerEnd;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        e[static_cast<std::size_t>(index++)] =
            PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0};
  // The cube fills 216 entries, so the ramp starts at 226. Its steps run from 12 to 240, as the
  // cube already has black and white.
  for (int step = 1; index < kSystemPaletteSize - kStaticEntriesPerEnd; ++step)
    e[static_cast<std::size_t>(index++)] = PALETTEENTRY{static_cast<BYTE>(step * 12), static_cast<BYTE>(step * 12),
                                                        static_cast<BYTE>(step * 12), 0};
  return e;
}

// Every access registers the reset hook first, so whatever is changed through this reference is
// undone by a reset.
std::array<PALETTEENTRY, kSystemPaletteSize>& entries() {
  ensureResetHook();
  static std::array<PALETTEENTRY, kSystemPaletteSize> current = defaultEntries();
  return current;
}

// The largest possible result is 3 * 255 * 255 = 195075, well within an int.
int squaredDistance(const PALETTEENTRY& e, COLORREF c) {
  const int dr = e.peRed - GetRValue(c);
  const int dg = e.peGreen - GetGValue(c);
  const int db = e.peBlue - GetBValue(c);
  return dr * dr + dg * dg + db * db;
}

// The flags are left out, so a logical entry matches on colour alone, whatever its peFlags hold.
bool sameColor(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

}  // namespace

bool isStaticEntry(int index) {
  return index < kStaticEntriesPerEnd || index >= kSystemPaletteSize - kStaticEntriesPerEnd;
}

const std::array<PALETTEENTRY, kSystemPaletteSize>& systemPaletteEntries() { return entries(); }

// The index wraps to 0-255, so 256 reads entry 0.
COLORREF systemPaletteColor(int index) {
  const PALETTEENTRY& e = entries()[static_cast<std::size_t>(index & 0xFF)];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

BYTE nearestSystemIndex(COLORREF color) {
  const auto& e = entries();
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < kSystemPaletteSize && bestDistance != 0; ++i) {
    const int d = squaredDistance(e[static_cast<std::size_t>(i)], color);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<BYTE>(best);
}

// From the default table, a foreground palette of (255, 0, 0), (10, 20, 30), (10, 20, 30) maps to
// 249, 10, 10: the red is static, the second colour claims the first middle entry and the third
// reuses it.
std::vector<BYTE> realizeIntoSystemPalette(const std::vector<PALETTEENTRY>& logical, bool foreground) {
  auto& e = entries();
  std::vector<BYTE> mapping(logical.size(), 0);
  std::array<bool, kSystemPaletteSize> taken{};
  // In the background every entry counts as taken, so the exact search covers the whole table and
  // nothing is overwritten.
  for (int i = 0; i < kSystemPaletteSize; ++i) taken[static_cast<std::size_t>(i)] = isStaticEntry(i) || !foreground;
  int nextFree = kStaticEntriesPerEnd;
  for (std::size_t n = 0; n < logical.size(); ++n) {
    const PALETTEENTRY& want = logical[n];
    int found = -1;
    // An entry already shown (static, or claimed by this palette) is reused.
    for (int i = 0; i < kSystemPaletteSize && found < 0; ++i)
      if (taken[static_cast<std::size_t>(i)] && sameColor(e[static_cast<std::size_t>(i)], want)) found = i;
    // A free entry that happens to hold the colour keeps it.
    for (int i = kStaticEntriesPerEnd; foreground && found < 0 && i < kSystemPaletteSize - kStaticEntriesPerEnd; ++i)
      if (!taken[static_cast<std::size_t>(i)] && sameColor(e[static_cast<std::size_t>(i)], want)) found = i;
    if (found < 0 && foreground) {
      while (nextFree < kSystemPaletteSize - kStaticEntriesPerEnd && taken[static_cast<std::size_t>(nextFree)]) ++nextFree;
      if (nextFree < kSystemPaletteSize - kStaticEntriesPerEnd) {
        found = nextFree;
        e[static_cast<std::size_t>(found)] = PALETTEENTRY{want.peRed, want.peGreen, want.peBlue, 0};
      }
    }
    // Reached in the background without an exact match, or in the foreground once the middle
    // entries are used up.
    if (found < 0) found = nearestSystemIndex(RGB(want.peRed, want.peGreen, want.peBlue));
    taken[static_cast<std::size_t>(found)] = true;
    mapping[n] = static_cast<BYTE>(found);
  }
  return mapping;
}

void clearSystemPalette() { entries() = defaultEntries(); }

}  // namespace pf::scr
