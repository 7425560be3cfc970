#pragma once
// Device contexts: what a window (or the whole screen) is drawn with, and
// where on the screen such drawing may land.
#include <vector>

#include "platform/gdi.h"

namespace pf::scr {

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
};

DeviceContext* findDeviceContext(HDC hdc);
bool objectSelectedInAnyDC(HGDIOBJ object);

// Where a context's drawing lands now: logical (0, 0) is at `originX`,
// `originY` on the screen, and only the `clip` rectangles (disjoint, within
// the screen) may change. Windows move, so this is taken anew for every call.
struct DrawTarget {
  long long originX = 0;
  long long originY = 0;
  std::vector<RECT> clip;
  RECT bounds{0, 0, 0, 0};  // encloses `clip`
  int bitsPerPixel = 0;
};
// False when the context is unknown or its window is gone.
bool drawTargetOf(HDC hdc, DrawTarget* target);
bool clipContains(const DrawTarget& target, long long screenX, long long screenY);

}  // namespace pf::scr
