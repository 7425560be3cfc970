#pragma once
// The pixels a pen covers along a line, as row spans in screen coordinates.
#include <functional>

#include "platform/gdi.h"
#include "screen/device_contexts.h"
#include "screen/gdi_objects.h"

namespace pf::scr {

// Calls `plot` once for every covered pixel inside the target's bounds (the
// caller still tests the clip rectangles). The line runs from `from` to `to`
// in logical coordinates with the end point excluded; a zero-length line
// covers nothing.
void rasterizePenLine(const GdiObject& pen, POINT from, POINT to, const DrawTarget& target,
                      const std::function<void(long long x, long long y)>& plot);

}  // namespace pf::scr
