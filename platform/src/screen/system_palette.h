#pragma once
// The display's hardware palette on an 8-bit display: 256 entries, the 20
// static colours at 0-9 and 246-255 and a colour cube with a grey ramp in
// between until a foreground palette claims the middle entries.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace pf::scr {

constexpr int kSystemPaletteSize = 256;
constexpr int kStaticEntriesPerEnd = 10;

bool isStaticEntry(int index);
const std::array<PALETTEENTRY, kSystemPaletteSize>& systemPaletteEntries();
COLORREF systemPaletteColor(int index);
// Nearest by squared RGB distance; the lowest index wins a tie.
BYTE nearestSystemIndex(COLORREF color);

// Maps logical entries to system entries. In the foreground the middle
// entries become free first and colours without an exact match take them in
// order; in the background only existing entries are matched. Returns one
// system index per logical entry.
std::vector<BYTE> realizeIntoSystemPalette(const std::vector<PALETTEENTRY>& logical, bool foreground);

}  // namespace pf::scr
