// The screen pixels a window may draw on, as the screen layer clips to them.
#include "internal/layers.h"
#include "window/window_geometry.h"

namespace {
using pf::win::findWindow;
using pf::win::Window;

void cutAway(std::vector<RECT>& pieces, const RECT& hole) {
  std::vector<RECT> left;
  for (const RECT& piece : pieces) pf::subtractRect(piece, hole, left);
  pieces.swap(left);
}

// A transparent window is drawn after what lies beneath it and clips
// nothing away from its siblings or its parent: what shows through it is
// theirs to paint.
bool clipsOthers(const Window& w) {
  return (w.style & WS_VISIBLE) != 0 && (w.exStyle & WS_EX_TRANSPARENT) == 0;
}

// Cuts away every shown, opaque window in front of `hwnd` in the list.
void cutWindowsAbove(std::vector<RECT>& pieces, const std::vector<HWND>& list, HWND hwnd) {
  for (HWND other : list) {
    if (other == hwnd) return;
    const Window* o = findWindow(other);
    if (o != nullptr && clipsOthers(*o)) cutAway(pieces, pf::win::windowRectOnScreen(*o));
  }
}

// The desktop when `w` is null.
std::vector<RECT> workOutVisibleRects(const Window* w, bool clientOnly) {
  if (w == nullptr) {
    std::vector<RECT> pieces{pf::win::screenRect()};
    cutWindowsAbove(pieces, pf::win::registry().topLevel, nullptr);
    return pieces;
  }
  if (!pf::win::isShown(w->handle)) return {};
  RECT area = clientOnly ? pf::win::clientRectOnScreen(*w) : pf::win::windowRectOnScreen(*w);
  for (const Window* a = findWindow(w->parent); a != nullptr; a = findWindow(a->parent))
    area = pf::intersectRects(area, pf::win::clientRectOnScreen(*a));
  if (pf::rectEmpty(area)) return {};
  std::vector<RECT> pieces{area};
  const Window* level = w;
  while (level->isChild()) {
    const Window* parent = findWindow(level->parent);
    if (parent == nullptr) break;
    if ((level->style & WS_CLIPSIBLINGS) != 0) cutWindowsAbove(pieces, parent->children, level->handle);
    level = parent;
  }
  cutWindowsAbove(pieces, pf::win::registry().topLevel, level->handle);
  if ((w->style & WS_CLIPCHILDREN) != 0) {
    for (HWND ch : w->children) {
      const Window* c = findWindow(ch);
      if (c != nullptr && clipsOthers(*c)) cutAway(pieces, pf::win::windowRectOnScreen(*c));
    }
  }
  return pieces;
}

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

namespace pf {

// Worked out once per layout: a picture of many small pieces clips every
// one of its calls to them.
std::vector<RECT> visibleScreenRects(HWND hwnd, bool clientOnly) {
  const bool desktop = hwnd == win::desktopHandle();
  Window* w = desktop ? nullptr : findWindow(hwnd);
  if (!desktop && w == nullptr) return {};
  auto& reg = win::registry();
  Window::VisibleRects& cached = desktop ? reg.desktopVisible : w->visible[clientOnly ? 1 : 0];
  const RECT screen = win::screenRect();
  if (cached.generation != reg.layoutGeneration || !sameRect(cached.screen, screen)) {
    cached.rects = workOutVisibleRects(w, clientOnly);
    cached.generation = reg.layoutGeneration;
    cached.screen = screen;
  }
  return cached.rects;
}

std::uint64_t windowLayoutGeneration() { return win::registry().layoutGeneration; }

}  // namespace pf
