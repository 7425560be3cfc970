// Which window a screen point falls on.
#include "internal/layers.h"
#include "window/window_geometry.h"

namespace {
using pf::win::findWindow;
using pf::win::Window;

bool covers(const Window& w, POINT p) { return pf::pointInRect(pf::win::windowRectOnScreen(w), p.x, p.y); }

HWND descend(HWND hwnd, POINT p) {
  const Window* w = findWindow(hwnd);
  if (w == nullptr || !pf::pointInRect(pf::win::clientRectOnScreen(*w), p.x, p.y)) return hwnd;
  for (HWND ch : w->children) {
    const Window* c = findWindow(ch);
    if (c == nullptr || (c->style & WS_VISIBLE) == 0 || !covers(*c, p)) continue;
    // A disabled child lets its parent have the point.
    if ((c->style & WS_DISABLED) != 0) return hwnd;
    return descend(ch, p);
  }
  return hwnd;
}
}  // namespace

HWND WindowFromPoint(POINT screenPoint) {
  for (HWND t : pf::win::registry().topLevel) {
    const Window* w = findWindow(t);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !covers(*w, screenPoint)) continue;
    // A disabled top-level window (say, under a modal dialog) takes no input,
    // and what lies behind it must not get it either.
    if ((w->style & WS_DISABLED) != 0) return nullptr;
    return descend(t, screenPoint);
  }
  return nullptr;
}
