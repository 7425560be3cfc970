#include "display/screen_canvas.h"

#include <algorithm>
#include <cmath>

#include "display/area_fill.h"
#include "display/colour_index.h"
#include "platform/platform.h"

namespace hoxa::display {

namespace {

// Segments are cut at this many pixels outside the clip before drawing, so
// that far-away ends do not overflow integer pixels.
constexpr double kHalfPixelTolerance = 0.5;
// How far inside the half-way line between two pixels a clipped end stays.
constexpr double kInsideClip = 1e-6;
// Edges this far behind the nearest face at a pixel (as a share of the
// picture's depth range) still count as lying on it.
constexpr double kDepthTolerance = 0.005;
constexpr size_t kMaxDepthPixels = size_t{1} << 26;

}  // namespace

PenCache::~PenCache() {
  if (original_ != nullptr) SelectObject(dc_, original_);
  for (auto& entry : pens_) DeleteObject(entry.second);
}

void PenCache::select(COLORREF colour) {
  if (hasCurrent_ && current_ == colour) return;
  HPEN& pen = pens_[colour];
  if (pen == nullptr) pen = CreatePen(PS_SOLID, 0, colour);
  HGDIOBJ previous = SelectObject(dc_, pen);
  if (original_ == nullptr) original_ = previous;
  hasCurrent_ = true;
  current_ = colour;
}

bool clipSegment(double& x0, double& y0, double& x1, double& y1, const RECT& clip) {
  // Points are drawn at the pixel nearest to them: what rounds into the
  // rectangle is kept, up to half a pixel outside its pixels' middles, and
  // an end cut exactly half way would round out of it.
  const double left = clip.left - 0.5 + kInsideClip;
  const double right = clip.right - 0.5 - kInsideClip;
  const double top = clip.top - 0.5 + kInsideClip;
  const double bottom = clip.bottom - 0.5 - kInsideClip;
  if (right < left || bottom < top) return false;
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double ax = x0 + t0 * dx;
  const double ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

// --- wireframe --------------------------------------------------------------

WireCanvas::WireCanvas(HDC dc, PenCache& pens, const view::PixelMapping& mapping, const RECT& clip,
                       COLORREF background)
    : dc_(dc), pens_(pens), mapping_(mapping), clip_(clip), background_(background) {}

double WireCanvas::deviation(const HxGePoint3d&) const { return kHalfPixelTolerance / mapping_.pixelsPerUnit; }

void WireCanvas::edge(const HxGePoint3d& from, const HxGePoint3d& to, int colourIndex) {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
  if (!mapping_.toPixel(from, x0, y0) || !mapping_.toPixel(to, x1, y1)) return;
  if (!clipSegment(x0, y0, x1, y1, clip_)) return;
  pens_.select(colourOfIndex(colourIndex, background_));
  const int ax = static_cast<int>(std::lround(x0));
  const int ay = static_cast<int>(std::lround(y0));
  const int bx = static_cast<int>(std::lround(x1));
  const int by = static_cast<int>(std::lround(y1));
  MoveToEx(dc_, ax, ay, nullptr);
  LineTo(dc_, bx, by);
  // LineTo leaves out the last pixel; a picture shows it.
  SetPixel(dc_, bx, by, colourOfIndex(colourIndex, background_));
}

void WireCanvas::fill(const std::vector<std::vector<HxGePoint3d>>& loops, int colourIndex) {
  std::vector<std::vector<PixelPoint>> projected;
  for (const std::vector<HxGePoint3d>& loop : loops) {
    std::vector<PixelPoint>& out = projected.emplace_back();
    for (const HxGePoint3d& p : loop) {
      PixelPoint pixel;
      if (!mapping_.toPixel(p, pixel.x, pixel.y)) return;
      out.push_back(pixel);
    }
  }
  HBRUSH brush = CreateSolidBrush(colourOfIndex(colourIndex, background_));
  forEachFilledSpan(projected, clip_, [&](int y, int left, int right) {
    const RECT row{left, y, right + 1, y + 1};
    FillRect(dc_, &row, brush);
  });
  DeleteObject(brush);
}

// --- hidden lines -------------------------------------------------------------

HiddenLineCanvas::HiddenLineCanvas(const view::PixelMapping& mapping, const RECT& clip)
    : mapping_(mapping), clip_(clip) {}

double HiddenLineCanvas::deviation(const HxGePoint3d&) const { return kHalfPixelTolerance / mapping_.pixelsPerUnit; }

bool HiddenLineCanvas::project(const HxGePoint3d& point, Projected& projected) const {
  if (!mapping_.toPixel(point, projected.x, projected.y, &projected.depth)) return false;
  return std::isfinite(projected.depth) && std::isfinite(projected.x) && std::isfinite(projected.y);
}

void HiddenLineCanvas::edge(const HxGePoint3d& from, const HxGePoint3d& to, int colourIndex) {
  Edge e{};
  if (!project(from, e.from) || !project(to, e.to)) return;
  e.colourIndex = colourIndex;
  edges_.push_back(e);
}

void HiddenLineCanvas::face(const HxGePoint3d* points, int count) {
  std::vector<Projected> corners(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!project(points[i], corners[i])) return;
  }
  // A fan: faces the host draws are convex (or close enough for hiding).
  for (int i = 1; i + 1 < count; ++i) triangles_.push_back(Triangle{{corners[0], corners[i], corners[i + 1]}});
}

void HiddenLineCanvas::fill(const std::vector<std::vector<HxGePoint3d>>& loops, int colourIndex) {
  if (loops.empty()) return;
  Fill area{{}, colourIndex};
  for (const std::vector<HxGePoint3d>& loop : loops) {
    std::vector<Projected>& out = area.loops.emplace_back();
    for (const HxGePoint3d& p : loop) {
      Projected projected{};
      if (!project(p, projected)) return;
      out.push_back(projected);
    }
  }
  fills_.push_back(std::move(area));
}

// A fill is planar: its depth is a linear function of the pixel, taken from
// the three corners of its outer loop that span the largest triangle.
void HiddenLineCanvas::renderFill(HDC dc, COLORREF background, const Fill& area, const std::vector<double>& depth,
                                  double tolerance) const {
  const std::vector<Projected>& outer = area.loops.front();
  if (outer.size() < 3) return;
  const Projected& a = outer[0];
  double best = 0.0;
  size_t bi = 1;
  size_t ci = 2;
  for (size_t i = 1; i + 1 < outer.size(); ++i) {
    for (size_t j = i + 1; j < outer.size(); ++j) {
      const double twice = std::fabs((outer[i].x - a.x) * (outer[j].y - a.y) - (outer[j].x - a.x) * (outer[i].y - a.y));
      if (twice > best) {
        best = twice;
        bi = i;
        ci = j;
      }
    }
    if (outer.size() > 64) break;  // a first good triangle is enough for long loops
  }
  // Seen edge on: nothing of it shows but its outline.
  if (!(best > 1e-9) || !std::isfinite(best)) return;
  const Projected& b = outer[bi];
  const Projected& c = outer[ci];
  const double area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  const double dzdx = ((b.depth - a.depth) * (c.y - a.y) - (c.depth - a.depth) * (b.y - a.y)) / area2;
  const double dzdy = ((c.depth - a.depth) * (b.x - a.x) - (b.depth - a.depth) * (c.x - a.x)) / area2;
  std::vector<std::vector<PixelPoint>> loops;
  for (const std::vector<Projected>& loop : area.loops) {
    std::vector<PixelPoint>& out = loops.emplace_back();
    for (const Projected& p : loop) out.push_back(PixelPoint{p.x, p.y});
  }
  const int width = clip_.right - clip_.left;
  const COLORREF colour = colourOfIndex(area.colourIndex, background);
  forEachFilledSpan(loops, clip_, [&](int y, int left, int right) {
    for (int x = left; x <= right; ++x) {
      const double z = a.depth + (x - a.x) * dzdx + (y - a.y) * dzdy;
      if (z + tolerance < depth[static_cast<size_t>(y - clip_.top) * width + (x - clip_.left)]) continue;
      SetPixel(dc, x, y, colour);
    }
  });
}

void HiddenLineCanvas::fillDepth(std::vector<double>& depth, const Triangle& t) const {
  const int width = clip_.right - clip_.left;
  const Projected& a = t.corner[0];
  const Projected& b = t.corner[1];
  const Projected& c = t.corner[2];
  const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!std::isfinite(area) || std::fabs(area) < 1e-12) return;
  // Rows and columns are clamped to the clip while still doubles: a face
  // seen from very close lies far beyond what an int holds.
  const double lowY = std::floor(std::min({a.y, b.y, c.y}));
  const double highY = std::ceil(std::max({a.y, b.y, c.y}));
  if (!(highY >= clip_.top) || !(lowY <= clip_.bottom - 1)) return;
  const int minY = static_cast<int>(std::max<double>(clip_.top, lowY));
  const int maxY = static_cast<int>(std::min<double>(clip_.bottom - 1, highY));
  // The weight of each corner is linear in x along a row: wa = (ka·x + ra)/area
  // and so on. Each row's span of columns inside all three is found first, so
  // a face crossing the clip far away costs a row count, not the clip's area.
  for (int y = minY; y <= maxY; ++y) {
    const double py = y;
    // wa(x) = ((b.x - x)(c.y - py) - (c.x - x)(b.y - py)) / area = (pa + qa·x) / area
    const double pa = (b.x * (c.y - py) - c.x * (b.y - py)) / area;
    const double qa = (-(c.y - py) + (b.y - py)) / area;
    const double pb = (c.x * (a.y - py) - a.x * (c.y - py)) / area;
    const double qb = (-(a.y - py) + (c.y - py)) / area;
    double lo = clip_.left;
    double hi = clip_.right - 1;
    // Each weight p + q·x >= 0 narrows [lo, hi]; the third is 1 - wa - wb.
    const auto narrow = [&lo, &hi](double p, double q) {
      if (q > 0.0) {
        lo = std::max(lo, -p / q);
      } else if (q < 0.0) {
        hi = std::min(hi, -p / q);
      } else if (p < 0.0) {
        hi = lo - 1.0;
      }
    };
    narrow(pa, qa);
    narrow(pb, qb);
    narrow(1.0 - pa - pb, -qa - qb);
    if (!(lo <= hi)) continue;
    // One column either side absorbs rounding; the exact test below decides.
    const int minX = static_cast<int>(std::max<double>(clip_.left, std::floor(lo) - 1.0));
    const int maxX = static_cast<int>(std::min<double>(clip_.right - 1, std::ceil(hi) + 1.0));
    for (int x = minX; x <= maxX; ++x) {
      const double px = x;
      const double wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
      const double wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
      const double wc = 1.0 - wa - wb;
      if (wa < 0.0 || wb < 0.0 || wc < 0.0) continue;
      const double z = wa * a.depth + wb * b.depth + wc * c.depth;
      double& stored = depth[static_cast<size_t>(y - clip_.top) * width + (x - clip_.left)];
      if (z > stored) stored = z;
    }
  }
}

void HiddenLineCanvas::render(HDC dc, COLORREF background) const {
  const int width = clip_.right - clip_.left;
  const int height = clip_.bottom - clip_.top;
  if (width <= 0 || height <= 0 || static_cast<size_t>(width) * height > kMaxDepthPixels) return;
  std::vector<double> depth(static_cast<size_t>(width) * height, -1e300);
  double nearest = -1e300;
  double farthest = 1e300;
  for (const Triangle& t : triangles_) {
    fillDepth(depth, t);
    for (const Projected& p : t.corner) {
      nearest = std::max(nearest, p.depth);
      farthest = std::min(farthest, p.depth);
    }
  }
  for (const Edge& e : edges_) {
    nearest = std::max({nearest, e.from.depth, e.to.depth});
    farthest = std::min({farthest, e.from.depth, e.to.depth});
  }
  const double tolerance = nearest > farthest ? (nearest - farthest) * kDepthTolerance : 1e-9;
  for (const Fill& area : fills_) renderFill(dc, background, area, depth, tolerance);
  for (const Edge& e : edges_) {
    double x0 = e.from.x;
    double y0 = e.from.y;
    double x1 = e.to.x;
    double y1 = e.to.y;
    if (!clipSegment(x0, y0, x1, y1, clip_)) continue;
    const double fullX = e.to.x - e.from.x;
    const double fullY = e.to.y - e.from.y;
    const double fullLength2 = fullX * fullX + fullY * fullY;
    const COLORREF colour = colourOfIndex(e.colourIndex, background);
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
    for (int i = 0; i <= steps; ++i) {
      const double s = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
      const double x = x0 + (x1 - x0) * s;
      const double y = y0 + (y1 - y0) * s;
      // Depth along the whole edge, not the clipped part.
      const double along = fullLength2 > 0.0 ? ((x - e.from.x) * fullX + (y - e.from.y) * fullY) / fullLength2 : 0.0;
      const double z = e.from.depth + (e.to.depth - e.from.depth) * along;
      const int px = static_cast<int>(std::lround(x));
      const int py = static_cast<int>(std::lround(y));
      if (px < clip_.left || px >= clip_.right || py < clip_.top || py >= clip_.bottom) continue;
      if (z + tolerance < depth[static_cast<size_t>(py - clip_.top) * width + (px - clip_.left)]) continue;
      SetPixel(dc, px, py, colour);
    }
  }
}

}  // namespace hoxa::display
