#pragma once
// What a colour becomes on the display: the value a screen cell holds at the
// current depth (a system palette index at 8 bits, packed 5-5-5 or 5-6-5 at
// 15 and 16 bits, 8-8-8 above), and back.
#include <cstdint>

#include "platform/types.h"

namespace pf::scr {

using DeviceValue = std::uint32_t;

bool isSupportedDepth(int bitsPerPixel);
DeviceValue toDevice(COLORREF color, int bitsPerPixel);
COLORREF fromDevice(DeviceValue value, int bitsPerPixel);
// The bits a raster operation may touch at that depth.
DeviceValue deviceMask(int bitsPerPixel);

}  // namespace pf::scr
