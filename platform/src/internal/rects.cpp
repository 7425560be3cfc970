#include <algorithm>

#include "internal/layers.h"

namespace pf {

RECT intersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (rectEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

void subtractRect(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  if (rectEmpty(a)) return;
  const RECT cut = intersectRects(a, b);
  if (rectEmpty(cut)) {
    out.push_back(a);
    return;
  }
  // Full-width bands above and below the cut, then the pieces left and right
  // of it within its own rows; the four never overlap.
  if (a.top < cut.top) out.push_back(RECT{a.left, a.top, a.right, cut.top});
  if (cut.bottom < a.bottom) out.push_back(RECT{a.left, cut.bottom, a.right, a.bottom});
  if (a.left < cut.left) out.push_back(RECT{a.left, cut.top, cut.left, cut.bottom});
  if (cut.right < a.right) out.push_back(RECT{cut.right, cut.top, a.right, cut.bottom});
}

bool pointInRect(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace pf
