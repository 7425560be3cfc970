/*
 * Combines a pen value with the value already on the screen, bit by bit, as one of the sixteen R2
 * modes says. A mode outside that range leaves the screen value as it was, apart from the final
 * mask.
 */
#include "screen/raster_ops.h"

#include "platform/gdi.h"

namespace pf::scr {

bool isValidRop2(int mode) { return mode >= R2_BLACK && mode <= R2_WHITE; }

DeviceValue applyRop2(int mode, DeviceValue pen, DeviceValue screen, DeviceValue mask) {
  const DeviceValue p = pen;
  const DeviceValue d = screen;
  DeviceValue out = d;
  switch (mode) {
    case R2_BLACK: out = 0; break;
    case R2_NOTMERGEPEN: out = ~(p | d); break;
    case R2_MASKNOTPEN: out = ~p & d; break;
    case R2_NOTCOPYPEN: out = ~p; break;
    case R2_MASKPENNOT: out = p & ~d; break;
    case R2_NOT: out = ~d; break;
    case R2_XORPEN: out = p ^ d; break;
    case R2_NOTMASKPEN: out = ~(p & d); break;
    case R2_MASKPEN: out = p & d; break;
    case R2_NOTXORPEN: out = ~(p ^ d); break;
    case R2_NOP: out = d; break;
    case R2_MERGENOTPEN: out = ~p | d; break;
    case R2_COPYPEN: out = p; break;
    case R2_MERGEPENNOT: out = p | ~d; break;
    case R2_MERGEPEN: out = p | d; break;
    case R2_WHITE: out = ~DeviceValue{0}; break;
    default: break;
  }
  // The complements can set bits above the device's depth, so they are cut off here: with mask
  // 0xFF, R2_NOT of 0x0A gives 0xF5.
  return out & mask;
}

}  // namespace pf::scr
