// What a device context reports about the display.
#include "platform/gdi.h"
#include "screen/device_contexts.h"
#include "screen/framebuffer.h"

namespace {
constexpr int kRasterCaps = 0x0001 | 0x0008 | 0x0800;  // block transfers, bitmaps, big fonts
constexpr int kStaticColorCount = 20;
}  // namespace

// An unknown context reports 0 for any index, the same answer as an index the switch does not
// list, so callers cannot tell the two apart.
int GetDeviceCaps(HDC hdc, int index) {
  if (pf::scr::findDeviceContext(hdc) == nullptr) return 0;
  const pf::scr::Framebuffer& fb = pf::scr::framebuffer();
  // Depth 8 alone counts as a palette display: NUMCOLORS is then 20 and SIZEPALETTE 256, against
  // -1 and 0 at 16 or 32 bits.
  const bool palette = fb.bitsPerPixel == 8;
  switch (index) {
    case HORZRES: return fb.width;
    case VERTRES: return fb.height;
    case BITSPIXEL: return fb.bitsPerPixel;
    case PLANES: return 1;
    case NUMCOLORS: return palette ? kStaticColorCount : -1;
    case RASTERCAPS: return kRasterCaps | (palette ? RC_PALETTE : 0);
    case SIZEPALETTE: return palette ? 256 : 0;
    default: return 0;
  }
}
