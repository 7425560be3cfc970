/*
 * Builds the logical palette in two stages: contextPaletteEntries() computes the colours from the
 * pixel format, the background and the colours on display, and createContextPalette() gathers
 * those inputs from the device context and turns the result into a GDI palette. An empty entry
 * list means the format needs no palette, and becomes a null handle. A palette that is returned is
 * still selected in the device context, so it must be deselected before it is deleted.
 */
#include "zentrix/window/context_palette.h"

#include <cstddef>
#include <limits>

namespace zentrix {
namespace {

// Formats of palette displays are small; this keeps a bad description from
// asking for a huge palette.
constexpr int kMaxColorBits = 8;

// Spreads a channel's few bits over 0-255, rounded to nearest: three bits holding 5 give 5 * 255 /
// 7 = 182.1, stored as 182.
BYTE channelLevel(int index, int shift, int bits) {
  const int mask = (1 << bits) - 1;
  // A channel without bits would otherwise divide by zero.
  if (mask == 0) return 0;
  const double level = ((index >> shift) & mask) * 255.0 / mask;
  return static_cast<BYTE>(level + 0.5);
}

// Compares squared distances in RGB; of equally near candidates the first wins. Without candidates
// the wanted colour passes through.
PALETTEENTRY nearestOf(const PALETTEENTRY& wanted, const std::vector<PALETTEENTRY>& candidates) {
  if (candidates.empty()) return wanted;
  PALETTEENTRY best = candidates.front();
  int bestDistance = std::numeric_limits<int>::max();
  for (const PALETTEENTRY& candidate : candidates) {
    const int dr = candidate.peRed - wanted.peRed;
    const int dg = candidate.peGreen - wanted.peGreen;
    const int db = candidate.peBlue - wanted.peBlue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  // The flags of a system entry must not carry over into the new palette.
  best.peFlags = 0;
  return best;
}

}  // namespace

std::vector<PALETTEENTRY> contextPaletteEntries(const PIXELFORMATDESCRIPTOR& format, const float background[3],
                                                const std::vector<PALETTEENTRY>& systemPalette) {
  if (format.cColorBits == 0 || format.cColorBits > kMaxColorBits) return {};
  const int count = 1 << format.cColorBits;
  std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    entries[static_cast<std::size_t>(i)] =
        PALETTEENTRY{channelLevel(i, format.cRedShift, format.cRedBits),
                     channelLevel(i, format.cGreenShift, format.cGreenBits),
                     channelLevel(i, format.cBlueShift, format.cBlueBits), 0};
  }
  // Only an 8-bit format, with 256 entries, reaches index 254; 7 bits give 128.
  if (count > kBackgroundPaletteEntry) {
    entries[kBackgroundPaletteEntry] =
        PALETTEENTRY{static_cast<BYTE>(background[0]), static_cast<BYTE>(background[1]),
                     static_cast<BYTE>(background[2]), 0};
  }
  for (PALETTEENTRY& entry : entries) entry = nearestOf(entry, systemPalette);
  // Comes after the matching, which could have moved black to another colour.
  entries[0] = PALETTEENTRY{0, 0, 0, 0};
  return entries;
}

HPALETTE createContextPalette(HDC dc, const PIXELFORMATDESCRIPTOR& format, const float background[3]) {
  std::vector<PALETTEENTRY> system(static_cast<std::size_t>(GetSystemPaletteEntries(dc, 0, 0, nullptr)));
  if (!system.empty()) {
    // Cut to the number really copied, so that no unfilled entry is taken for black.
    system.resize(GetSystemPaletteEntries(dc, 0, static_cast<UINT>(system.size()), system.data()));
  }
  const std::vector<PALETTEENTRY> entries = contextPaletteEntries(format, background, system);
  if (entries.empty()) return nullptr;

  // LOGPALETTE already contains one entry, so this is one entry more than needed.
  std::vector<unsigned char> storage(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) logical->palPalEntry[i] = entries[i];
  const HPALETTE palette = CreatePalette(logical);
  if (palette == nullptr) return nullptr;
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  return palette;
}

}  // namespace zentrix
