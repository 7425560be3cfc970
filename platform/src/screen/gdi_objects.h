#pragma once
// Pens, brushes and logical palettes behind GDI object handles. Handles are
// serial numbers, so a deleted object's handle stays invalid for good.
#include <vector>

#include "platform/gdi.h"

namespace pf::scr {

enum class ObjectKind { Pen, Brush, Palette };

struct GdiObject {
  ObjectKind kind = ObjectKind::Pen;
  bool permanent = false;  // stock and system colour objects survive DeleteObject
  int penStyle = PS_SOLID;
  int penWidth = 0;
  COLORREF color = 0;        // pens and solid brushes
  int systemColor = -1;      // brushes that follow a system colour
  bool hollow = false;       // NULL_BRUSH
  std::vector<PALETTEENTRY> entries;  // palettes
  std::vector<BYTE> systemIndexes;    // palettes, after RealizePalette
};

constexpr int kSystemColorCount = 31;
constexpr int kMaxPenWidth = 256;
constexpr int kMaxPaletteEntries = 4096;

// Null for unknown handles; small integer brush values resolve to the
// system colour brush they stand for.
GdiObject* findObject(HGDIOBJ handle);
HGDIOBJ systemColorBrush(int index);
HPALETTE defaultPalette();

// The colour a brush paints with; false for unknown handles. A hollow brush
// gives true with `hollow` set.
bool brushColor(HBRUSH brush, COLORREF* color, bool* hollow);

}  // namespace pf::scr
