#pragma once
// The sixteen binary raster operations of pens, on device values.
#include "screen/device_colors.h"

namespace pf::scr {

bool isValidRop2(int mode);
// `pen` and `screen` are device values; the result is masked to `mask`.
DeviceValue applyRop2(int mode, DeviceValue pen, DeviceValue screen, DeviceValue mask);

}  // namespace pf::scr
