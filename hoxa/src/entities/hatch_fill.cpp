/*
 * Decides which hatch loops bound the fill and cuts families of parallel pattern lines to the area
 * between them. Nesting depth comes from counting how many other loops contain a loop, and
 * fillingLoops keeps those the style admits. clipPatternLines then intersects each line with the
 * chosen loops and fills between alternate crossings, so holes and islands need no special case.
 * The loop pointers refer to the caller's vector, which has to outlive them unchanged.
 */
#include "entities/hatch_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hoxa::entities {

namespace {

// Lines further apart than the boundary's width times this never need more
// than one line; closer families are limited by maxSegments.
constexpr double kMinSpacingRatio = 1e-6;

double dot(const HxGePoint2d& a, double x, double y) { return a.x * x + a.y * y; }

}  // namespace

// Counts the edges crossed by a ray towards positive x; an odd number means inside.
bool insideLoop(const HxGePoint2d& point, const std::vector<HxGePoint2d>& loop) {
  bool inside = false;
  const size_t n = loop.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const HxGePoint2d& a = loop[i];
    const HxGePoint2d& b = loop[j];
    // Exactly one end must lie above the ray. A vertex at its height is thus not counted twice by
    // a line passing through it, and horizontal edges drop out before the division by b.y - a.y.
    if ((a.y > point.y) != (b.y > point.y)) {
      const double x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < x) inside = !inside;
    }
  }
  return inside;
}

// Three nested squares get depths 0, 1 and 2. Each loop is tested against each other one, so the
// cost grows with the square of their number.
std::vector<int> loopDepths(const std::vector<HatchLoop>& loops) {
  std::vector<int> depths(loops.size(), 0);
  for (size_t i = 0; i < loops.size(); ++i) {
    if (loops[i].points.empty()) continue;
    // A vertex may lie on the boundary of a loop it touches; the middle of
    // the first edge is a fairer witness of where the loop runs.
    const HxGePoint2d& a = loops[i].points[0];
    const HxGePoint2d& b = loops[i].points[loops[i].points.size() > 1 ? 1 : 0];
    const HxGePoint2d witness((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    for (size_t j = 0; j < loops.size(); ++j) {
      if (j != i && loops[j].points.size() >= 3 && insideLoop(witness, loops[j].points)) ++depths[i];
    }
  }
  return depths;
}

std::vector<const HatchLoop*> fillingLoops(const std::vector<HatchLoop>& loops, int style) {
  const std::vector<int> depths = loopDepths(loops);
  // Style 2 keeps only the outermost loops, style 1 also those directly inside them, and other
  // values keep every depth.
  const int deepest = style == 2 ? 0 : style == 1 ? 1 : std::numeric_limits<int>::max();
  std::vector<const HatchLoop*> chosen;
  for (size_t i = 0; i < loops.size(); ++i) {
    if (depths[i] <= deepest && loops[i].points.size() >= 3) chosen.push_back(&loops[i]);
  }
  return chosen;
}

bool clipPatternLines(const HatchLine& line, const std::vector<const HatchLoop*>& loops, std::size_t maxSegments,
                      std::vector<Segment2d>& out) {
  if (loops.empty()) return true;
  const double dx = std::cos(line.angle);
  const double dy = std::sin(line.angle);
  const double nx = -dy;
  const double ny = dx;
  // The offset is split into a part across the lines, which spaces them, and a part along them,
  // which only shifts their start.
  const double spacing = dot(line.offset, nx, ny);
  const double shift = dot(line.offset, dx, dy);
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const HatchLoop* loop : loops) {
    for (const HxGePoint2d& p : loop->points) {
      low = std::min(low, dot(p, nx, ny));
      high = std::max(high, dot(p, nx, ny));
    }
  }
  if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(spacing) || !std::isfinite(shift)) return false;
  // Nearly coinciding lines would make the divisions below explode, so the family is refused.
  if (std::fabs(spacing) <= kMinSpacingRatio * std::max(high - low, 1e-300)) return false;
  const double baseAcross = dot(line.base, nx, ny);
  const double first = std::ceil((low - baseAcross) / spacing);
  const double last = std::floor((high - baseAcross) / spacing);
  // A negative spacing reverses the two bounds. Ordering them may take in a line just outside the
  // loops, which finds no crossings.
  const double from = std::min(first, last);
  const double to = std::max(first, last);
  if (to - from + 1.0 > static_cast<double>(maxSegments)) return false;

  double period = 0.0;
  for (double dash : line.dashes) period += std::fabs(dash);
  const bool dashed = !line.dashes.empty() && period > 0.0;

  std::vector<Segment2d> made;
  std::vector<double> crossings;
  for (double k = from; k <= to; k += 1.0) {
    // The k-th line runs through origin along (dx, dy); t measures along it.
    const HxGePoint2d origin(line.base.x + line.offset.x * k, line.base.y + line.offset.y * k);
    const double across = dot(origin, nx, ny);
    crossings.clear();
    for (const HatchLoop* loop : loops) {
      const std::vector<HxGePoint2d>& pts = loop->points;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const double sa = dot(pts[j], nx, ny) - across;
        const double sb = dot(pts[i], nx, ny) - across;
        // An end exactly on the line counts as not above it, so each closed loop yields an even
        // number of crossings, and sa - sb cannot be zero.
        if ((sa > 0.0) == (sb > 0.0)) continue;
        const double f = sa / (sa - sb);
        const double x = pts[j].x + (pts[i].x - pts[j].x) * f;
        const double y = pts[j].y + (pts[i].y - pts[j].y) * f;
        crossings.push_back((x - origin.x) * dx + (y - origin.y) * dy);
      }
    }
    std::sort(crossings.begin(), crossings.end());
    auto at = [&](double t) { return HxGePoint2d(origin.x + dx * t, origin.y + dy * t); };
    // Crossings 0, 3, 6 and 10, from an outer loop and a hole, give the spans 0 to 3 and 6 to 10.
    for (size_t c = 0; c + 1 < crossings.size(); c += 2) {
      const double start = crossings[c];
      const double end = crossings[c + 1];
      if (!dashed) {
        made.emplace_back(at(start), at(end));
      } else {
        // The dash pattern starts at the line's origin and repeats by its period.
        double t = std::floor(start / period) * period;
        if ((end - t) / period * static_cast<double>(line.dashes.size()) > static_cast<double>(maxSegments)) return false;
        while (t < end) {
          for (double dash : line.dashes) {
            const double length = std::fabs(dash);
            const double a = std::max(t, start);
            const double b = std::min(t + length, end);
            if (dash > 0.0 && b > a) made.emplace_back(at(a), at(b));
            if (dash == 0.0 && t >= start && t <= end) made.emplace_back(at(t), at(t));
            t += length;
            if (t >= end) break;
          }
        }
      }
      if (made.size() > maxSegments) return false;
    }
  }
  // Segments reach out only on success; a false return leaves it unchanged.
  out.insert(out.end(), made.begin(), made.end());
  return true;
}

}  // namespace hoxa::entities
