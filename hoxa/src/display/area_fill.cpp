/*
 * Turns loops into horizontal runs of pixels in two steps. First each edge adds the x of its
 * crossing to every clipped row it passes; then each row's crossings are sorted and taken in
 * pairs, the pixels between the two of a pair being inside. Pixel centres lie on whole
 * coordinates.
 */
#include "display/area_fill.h"

#include <algorithm>
#include <cmath>

namespace hoxa::display {

void forEachFilledSpan(const std::vector<std::vector<PixelPoint>>& loops, const RECT& clip,
                       const std::function<void(int, int, int)>& span) {
  if (clip.bottom <= clip.top || clip.right <= clip.left) return;
  const int rows = clip.bottom - clip.top;
  std::vector<std::vector<double>> crossings(static_cast<size_t>(rows));
  for (const std::vector<PixelPoint>& loop : loops) {
    const size_t n = loop.size();
    if (n < 3) continue;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const PixelPoint& a = loop[j];
      const PixelPoint& b = loop[i];
      // One coordinate that is not finite gives up the whole area; no span has been passed on yet.
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
      if (a.y == b.y) continue;
      const PixelPoint& low = a.y < b.y ? a : b;
      const PixelPoint& high = a.y < b.y ? b : a;
      // Rows whose centre lies in [low.y, high.y): each crossing is counted once
      // where two edges meet at a vertex.
      const double first = std::max<double>(clip.top, std::ceil(low.y));
      // An edge from y 2.5 to 5.0 gives rows 3 and 4. Clamping while still in double keeps far
      // coordinates from overflowing the int conversion.
      const double last = std::min<double>(clip.bottom - 1, std::ceil(high.y) - 1.0);
      if (first > last) continue;
      const double slope = (high.x - low.x) / (high.y - low.y);
      for (int y = static_cast<int>(first); y <= static_cast<int>(last); ++y) {
        // x is not clipped here: a crossing left of the clip still counts in the pairing.
        crossings[static_cast<size_t>(y - clip.top)].push_back(low.x + (y - low.y) * slope);
      }
    }
  }
  for (int row = 0; row < rows; ++row) {
    std::vector<double>& xs = crossings[static_cast<size_t>(row)];
    if (xs.size() < 2) continue;
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Pixels whose centre x satisfies xs[k] <= x < xs[k + 1].
      const double left = std::max<double>(clip.left, std::ceil(xs[k]));
      const double right = std::min<double>(clip.right - 1, std::ceil(xs[k + 1]) - 1.0);
      // Crossings at 2.0 and 5.0 fill pixels 2 to 4; at 1.2 and 1.8 they hold no centre and
      // nothing is passed on.
      if (left <= right) span(clip.top + row, static_cast<int>(left), static_cast<int>(right));
    }
  }
}

}  // namespace hoxa::display
