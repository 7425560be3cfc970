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
}  // namespace

namespace pf {

std::vector<RECT> visibleScreenRects(HWND hwnd, bool clientOnly) {
  if (hwnd == win::desktopHandle()) {
    std::vector<RECT> pieces{win::screenRect()};
    cutWindowsAbove(pieces, win::registry().topLevel, nullptr);
    return pieces;
  }
  const Window* w = findWindow(hwnd);
  if (w == nullptr || !win::isShown(hwnd)) return {};
  RECT area = clientOnly ? win::clientRectOnScreen(*w) : win::windowRectOnScreen(*w);
  for (const Window* a = findWindow(w->parent); a != nullptr; a = findWindow(a->parent))
    area = intersectRects(area, win::clientRectOnScreen(*a));
  if (rectEmpty(area)) return {};
  std::vector<RECT> pieces{area};
  const Window* level = w;
  while (level->isChild()) {
    const Window* parent = findWindow(level->parent);
    if (parent == nullptr) break;
    if ((level->style & WS_CLIPSIBLINGS) != 0) cutWindowsAbove(pieces, parent->children, level->handle);
    level = parent;
  }
  cutWindowsAbove(pieces, win::registry().topLevel, level->handle);
  if ((w->style & WS_CLIPCHILDREN) != 0) {
    for (HWND ch : w->children) {
      const Window* c = findWindow(ch);
      if (c != nullptr && clipsOthers(*c)) cutAway(pieces, win::windowRectOnScreen(*c));
    }
  }
  return pieces;
}

}  // namespace pf
