#pragma once
// Filling areas on the pixel grid: the rows of pixels whose centres lie
// inside a set of loops by the even-odd rule, so that a loop inside another
// is a hole in it.
#include <functional>
#include <vector>

#include "platform/types.h"

namespace hoxa::display {

struct PixelPoint {
  double x = 0.0;
  double y = 0.0;
};

// Calls span(y, left, right), left <= right both included, for each run of
// filled pixels within clip (right and bottom excluded), row by row. Work is
// bounded by the clip's height and the loops' edges, however far the loops
// reach beyond the clip.
void forEachFilledSpan(const std::vector<std::vector<PixelPoint>>& loops, const RECT& clip,
                       const std::function<void(int, int, int)>& span);

}  // namespace hoxa::display
