// Logical palettes and how they meet the system palette.
#include <algorithm>
#include <limits>

#include "platform/gdi.h"
#include "screen/device_contexts.h"
#include "screen/framebuffer.h"
#include "screen/gdi_objects.h"
#include "screen/system_palette.h"

namespace {

// Checks the kind as well as the handle, so a pen or brush passed as a palette is treated like an
// unknown handle.
pf::scr::GdiObject* findPalette(HPALETTE palette) {
  pf::scr::GdiObject* o = pf::scr::findObject(palette);
  return o != nullptr && o->kind == pf::scr::ObjectKind::Palette ? o : nullptr;
}

bool paletteDisplay() { return pf::scr::framebuffer().bitsPerPixel == 8; }

}  // namespace

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background) {
  pf::scr::DeviceContext* dc = pf::scr::findDeviceContext(hdc);
  // Null here means failure and leaves the DC unchanged. A successful call only records the
  // choice; the system palette changes when RealizePalette runs.
  if (dc == nullptr || findPalette(palette) == nullptr) return nullptr;
  const HPALETTE previous = dc->palette;
  dc->palette = palette;
  dc->paletteBackground = background != FALSE;
  return previous;
}

UINT RealizePalette(HDC hdc) {
  const pf::scr::DeviceContext* dc = pf::scr::findDeviceContext(hdc);
  if (dc == nullptr) return 0;
  pf::scr::GdiObject* palette = findPalette(dc->palette);
  // The default palette holds the static colours, which are always there.
  if (palette == nullptr || dc->palette == pf::scr::defaultPalette() || !paletteDisplay()) return 0;
  // The index map is stored in the palette object, not in the DC, so all DCs that select this
  // palette share the latest result. A background selection passes false as the last argument.
  palette->systemIndexes = pf::scr::realizeIntoSystemPalette(palette->entries, !dc->paletteBackground);
  // Counts the palette's entries, not how many system entries changed.
  return static_cast<UINT>(palette->entries.size());
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const pf::scr::GdiObject* p = findPalette(palette);
  if (p == nullptr) return 0;
  const auto size = static_cast<UINT>(p->entries.size());
  // A null buffer asks for the size, whatever `start` and `count` say.
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  // Cuts the request at the end: with 256 entries, start 250 and count 10 give 6. The test above
  // keeps the subtraction from wrapping.
  const UINT n = std::min(count, size - start);
  std::copy_n(p->entries.begin() + start, n, entries);
  return n;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
  if (pf::scr::findDeviceContext(hdc) == nullptr || !paletteDisplay()) return 0;
  const auto size = static_cast<UINT>(pf::scr::kSystemPaletteSize);
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(pf::scr::systemPaletteEntries().begin() + start, n, entries);
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  const pf::scr::GdiObject* p = findPalette(palette);
  if (p == nullptr) return CLR_INVALID;
  UINT best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  // Stops early on an exact match, which no later entry can beat.
  for (std::size_t i = 0; i < p->entries.size() && bestDistance != 0; ++i) {
    const PALETTEENTRY& e = p->entries[i];
    const int dr = e.peRed - GetRValue(color);
    const int dg = e.peGreen - GetGValue(color);
    const int db = e.peBlue - GetBValue(color);
    // Squared distance, at most 3 * 255 * 255 = 195075, so it fits an int.
    const int d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on a tie: for red 10, entries with red 0 and
    // red 20 both score 100 and the first wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<UINT>(i);
    }
  }
  return best;
}
