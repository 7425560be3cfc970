#pragma once
// Device contexts: what a window (or the whole screen) is drawn with, and
// where on the screen such drawing may land.
#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace pf::scr {

// Where a context's drawing lands now: logical (0, 0) is at `originX`,
// `originY` on the screen, and only the `clip` rectangles (disjoint, within
// the screen) may change.
struct DrawTarget {
  long long originX = 0;
  long long originY = 0;
  std::vector<RECT> clip;
  RECT bounds{0, 0, 0, 0};  // encloses `clip`
  int bitsPerPixel = 0;
};

struct DeviceContext {
  HWND window = nullptr;  // null: the whole screen
  bool wholeWindow = false;  // GetWindowDC: the non-client area too
  bool windowGone = false;
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HPALETTE palette = nullptr;
  bool paletteBackground = false;
  int rop = R2_COPYPEN;
  POINT position{0, 0};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  // The draw target as last worked out, and the window layout, screen and
  // depth it holds for (generation 0: none yet).
  DrawTarget target;
  std::uint64_t targetGeneration = 0;
  RECT targetScreen{0, 0, 0, 0};
};

DeviceContext* findDeviceContext(HDC hdc);
bool objectSelectedInAnyDC(HGDIOBJ object);

// Null when the context is unknown or its window is gone. Windows move, so
// the target is worked out anew whenever the window layout, the screen or
// its depth changed since the context's last call, and kept otherwise; it
// stays valid until the next call that may change any of them.
const DrawTarget* drawTargetOf(HDC hdc);
bool clipContains(const DrawTarget& target, long long screenX, long long screenY);

}  // namespace pf::scr
