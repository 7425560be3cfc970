#include "screen/pen_rasterizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "internal/layers.h"

namespace pf::scr {

namespace {

// A dashed pen of width 0 or 1 draws 18 pixels and leaves 6.
constexpr long long kDashOn = 18;
constexpr long long kDashPeriod = 24;

// Steps of a Bresenham walk from (0, 0) along the major axis: at step t the
// minor offset is t * minor / major rounded half up. The closed form lets a
// clipped walk start anywhere, so a line far longer than the screen costs
// only the steps that can land on it.
long long minorOffsetAt(std::uint64_t t, std::uint64_t major, std::uint64_t minor) {
  const std::uint64_t num = t * minor;  // t < major <= 2^32 and minor <= major: fits
  const std::uint64_t q = num / major;
  const std::uint64_t r = num % major;
  return static_cast<long long>(q + (2 * r >= major ? 1 : 0));
}

// The steps t in [0, steps) whose major coordinate start + t * dir lies in [lo, hi].
bool stepRange(long long start, int dir, long long steps, long long lo, long long hi, long long* first,
               long long* last) {
  long long a = 0;
  long long b = 0;
  if (dir > 0) {
    a = lo - start;
    b = hi - start;
  } else {
    a = start - hi;
    b = start - lo;
  }
  *first = std::max(0LL, a);
  *last = std::min(steps - 1, b);
  return *first <= *last;
}

// Every pixel of the one-pixel walk whose major coordinate can be inside
// [lo, hi] expanded by `margin`, as screen coordinates, with its step index.
void walkLine(POINT from, POINT to, const DrawTarget& target, long long margin,
              const std::function<void(long long step, long long x, long long y)>& visit) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const long long adx = std::llabs(dx);
  const long long ady = std::llabs(dy);
  if (adx == 0 && ady == 0) return;
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;
  const bool xMajor = adx >= ady;
  const long long steps = xMajor ? adx : ady;
  const long long minorSpan = xMajor ? ady : adx;
  const long long startMajor = (xMajor ? from.x + target.originX : from.y + target.originY);
  const long long startMinor = (xMajor ? from.y + target.originY : from.x + target.originX);
  const int majorDir = xMajor ? sx : sy;
  const int minorDir = xMajor ? sy : sx;
  const long long lo = (xMajor ? target.bounds.left : target.bounds.top) - margin;
  const long long hi = (xMajor ? target.bounds.right : target.bounds.bottom) - 1 + margin;
  long long first = 0;
  long long last = 0;
  if (!stepRange(startMajor, majorDir, steps, lo, hi, &first, &last)) return;
  for (long long t = first; t <= last; ++t) {
    const long long major = startMajor + t * majorDir;
    const long long minor =
        startMinor + minorDir * minorOffsetAt(static_cast<std::uint64_t>(t), static_cast<std::uint64_t>(steps),
                                              static_cast<std::uint64_t>(minorSpan));
    if (xMajor)
      visit(t, major, minor);
    else
      visit(t, minor, major);
  }
}

}  // namespace

void rasterizePenLine(const GdiObject& pen, POINT from, POINT to, const DrawTarget& target,
                      const std::function<void(long long x, long long y)>& plot) {
  if (pen.penStyle == PS_NULL || rectEmpty(target.bounds)) return;
  const RECT& b = target.bounds;
  if (pen.penWidth <= 1) {
    const bool dashed = pen.penStyle == PS_DASH;
    walkLine(from, to, target, 0, [&](long long step, long long x, long long y) {
      if (dashed && step % kDashPeriod >= kDashOn) return;
      if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) plot(x, y);
    });
    return;
  }
  // A wide pen stamps a square at every pixel of the walk. Along a monotone
  // walk the stamps of one row form a single span, so each covered pixel is
  // plotted exactly once, as raster operations such as R2_NOT require.
  const long long before = (pen.penWidth - 1) / 2;
  const long long after = pen.penWidth / 2;
  const long long rows = static_cast<long long>(b.bottom) - b.top;
  std::vector<long long> spanLeft(static_cast<std::size_t>(rows), std::numeric_limits<long long>::max());
  std::vector<long long> spanRight(static_cast<std::size_t>(rows), std::numeric_limits<long long>::min());
  walkLine(from, to, target, pen.penWidth, [&](long long, long long x, long long y) {
    const long long top = std::max<long long>(y - before, b.top);
    const long long bottom = std::min<long long>(y + after, static_cast<long long>(b.bottom) - 1);
    for (long long row = top; row <= bottom; ++row) {
      const auto i = static_cast<std::size_t>(row - b.top);
      spanLeft[i] = std::min(spanLeft[i], x - before);
      spanRight[i] = std::max(spanRight[i], x + after);
    }
  });
  for (long long row = 0; row < rows; ++row) {
    const auto i = static_cast<std::size_t>(row);
    const long long left = std::max<long long>(spanLeft[i], b.left);
    const long long right = std::min<long long>(spanRight[i], static_cast<long long>(b.right) - 1);
    for (long long x = left; x <= right; ++x) plot(x, b.top + row);
  }
}

}  // namespace pf::scr
