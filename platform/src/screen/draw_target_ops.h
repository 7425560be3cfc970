#pragma once
// Drawing into a context's target: plotting and filling with a raster
// operation, limited to the clip.
#include "screen/device_contexts.h"
#include "screen/device_colors.h"

namespace pf::scr {

// A logical rectangle moved to the screen and clamped to the target's
// bounds; empty when nothing of it can land.
RECT logicalToScreen(const DrawTarget& target, long long left, long long top, long long right, long long bottom);
void plotPixel(const DrawTarget& target, long long screenX, long long screenY, DeviceValue value, int rop);
void fillArea(const DrawTarget& target, const RECT& screenArea, DeviceValue value, int rop);

}  // namespace pf::scr
