/*
 * Converts between COLORREF and the value a screen cell holds, with the depth passed in on each
 * call, so no state is kept here. Depth 8 goes through the system palette and 15 and 16 drop low
 * bits. Other depths share the default branch, so a depth must pass isSupportedDepth before it is
 * put to use.
 */
#include "screen/device_colors.h"

#include "screen/system_palette.h"

namespace pf::scr {

namespace {
// Channels are widened by repeating their top bits, so full intensity stays
// 255 and inverting the packed value inverts the widened one.
BYTE widen5(DeviceValue v) { return static_cast<BYTE>((v << 3) | (v >> 2)); }
BYTE widen6(DeviceValue v) { return static_cast<BYTE>((v << 2) | (v >> 4)); }
}  // namespace

bool isSupportedDepth(int bitsPerPixel) {
  return bitsPerPixel == 8 || bitsPerPixel == 15 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

DeviceValue toDevice(COLORREF color, int bitsPerPixel) {
  const DeviceValue r = GetRValue(color);
  const DeviceValue g = GetGValue(color);
  const DeviceValue b = GetBValue(color);
  switch (bitsPerPixel) {
    case 8: return nearestSystemIndex(color);
    // Low bits are lost for good: red 200 becomes 25 here, and fromDevice widens that to 200 | 6 =
    // 206.
    case 15: return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case 16: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    default: return color & 0xFFFFFFu;
  }
}

COLORREF fromDevice(DeviceValue value, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8: return systemPaletteColor(static_cast<int>(value & 0xFFu));
    case 15: return RGB(widen5((value >> 10) & 0x1F), widen5((value >> 5) & 0x1F), widen5(value & 0x1F));
    case 16: return RGB(widen5((value >> 11) & 0x1F), widen6((value >> 5) & 0x3F), widen5(value & 0x1F));
    default: return value & 0xFFFFFFu;
  }
}

DeviceValue deviceMask(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8: return 0xFFu;
    case 15: return 0x7FFFu;
    case 16: return 0xFFFFu;
    default: return 0xFFFFFFu;
  }
}

}  // namespace pf::scr
