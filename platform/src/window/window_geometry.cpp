// Window and client rectangles, their conversions, and the layout of the
// non-client area: only top-level windows have one, made of a caption bar
// (WS_CAPTION) and, when the window has a menu, a menu bar under it. There
// are no borders, so the client area spans the whole window width.
#include "window/window_geometry.h"

#include <algorithm>

#include "internal/layers.h"
#include "platform/screen.h"

namespace pf::win {

namespace {
// WS_CAPTION is made of two style bits, so both are compared; testing for either one would give a
// caption bar to a window that merely has a border.
int nonClientTop(const Window& w) {
  if (w.isChild()) return 0;
  int top = 0;
  if ((w.style & WS_CAPTION) == WS_CAPTION) top += kCaptionHeight;
  if (w.menu != nullptr) top += kMenuBarHeight;
  return top;
}

// Recurses up the tree: clientRectOnScreen asks windowRectOnScreen, which comes back here for the
// next parent. It ends at a window that is not a child, whose rect is already in screen
// coordinates.
POINT parentClientOrigin(const Window& w) {
  if (!w.isChild()) return POINT{0, 0};
  const Window* p = findWindow(w.parent);
  if (p == nullptr) return POINT{0, 0};
  const RECT c = clientRectOnScreen(*p);
  return POINT{c.left, c.top};
}
}  // namespace

// A child's rect is relative to its parent's client area. With that area starting at (100, 120), a
// rect of 10, 10, 60, 30 becomes 110, 130, 160, 150.
RECT windowRectOnScreen(const Window& w) {
  const POINT o = parentClientOrigin(w);
  return RECT{w.rect.left + o.x, w.rect.top + o.y, w.rect.right + o.x, w.rect.bottom + o.y};
}

RECT clientRectOnScreen(const Window& w) {
  RECT r = windowRectOnScreen(w);
  // A window shorter than its bars gets an empty client area at its bottom edge instead of one
  // with top below bottom.
  r.top = std::min(r.bottom, r.top + nonClientTop(w));
  return r;
}

int clientWidth(const Window& w) {
  const RECT r = clientRectOnScreen(w);
  return r.right - r.left;
}

int clientHeight(const Window& w) {
  const RECT r = clientRectOnScreen(w);
  return r.bottom - r.top;
}

RECT screenRect() { return RECT{0, 0, std::max(0, pfScreenWidth()), std::max(0, pfScreenHeight())}; }

// For a top-level window at y 50 with a caption and no menu, y comes out as 50 + kCaptionHeight,
// provided the window is at least that tall.
POINT clientOriginInParent(const Window& w) {
  const RECT client = clientRectOnScreen(w);
  const POINT parent = parentClientOrigin(w);
  return POINT{client.left - parent.x, client.top - parent.y};
}

// The limit is 16777216, so 40000000 becomes 16777216 and a left edge plus a width is at most
// 33554432, well inside a 32-bit LONG.
LONG clampCoordinate(long long v) {
  constexpr long long kLimit = 1 << 24;
  return static_cast<LONG>(std::clamp(v, -kLimit, kLimit));
}

// Keeps the low 16 bits of each number: -5 travels as 0xFFFB and reads as -5 again when taken as a
// signed short. Values outside -32768 to 32767 do not survive.
LPARAM packPoint(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

}  // namespace pf::win

using pf::win::findWindow;
using pf::win::Window;

namespace pf {

bool windowIsLive(HWND hwnd) { return hwnd == win::desktopHandle() || win::findWindow(hwnd) != nullptr; }

// An unknown handle gives an empty rectangle at the origin, which looks like a real empty area.
// Callers that must tell them apart ask windowIsLive first, as the functions below do.
RECT clientAreaOnScreen(HWND hwnd) {
  if (hwnd == win::desktopHandle()) return win::screenRect();
  const Window* w = findWindow(hwnd);
  return w == nullptr ? RECT{0, 0, 0, 0} : win::clientRectOnScreen(*w);
}

RECT windowAreaOnScreen(HWND hwnd) {
  if (hwnd == win::desktopHandle()) return win::screenRect();
  const Window* w = findWindow(hwnd);
  return w == nullptr ? RECT{0, 0, 0, 0} : win::windowRectOnScreen(*w);
}

}  // namespace pf

HWND GetDesktopWindow() { return pf::win::desktopHandle(); }

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (rect == nullptr || !pf::windowIsLive(hwnd)) return FALSE;
  const RECT r = pf::clientAreaOnScreen(hwnd);
  *rect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (rect == nullptr || !pf::windowIsLive(hwnd)) return FALSE;
  *rect = pf::windowAreaOnScreen(hwnd);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  if (point == nullptr || !pf::windowIsLive(hwnd)) return FALSE;
  const RECT r = pf::clientAreaOnScreen(hwnd);
  point->x += r.left;
  point->y += r.top;
  return TRUE;
}

// Subtracts the same origin that ClientToScreen adds, so the two undo each other while the layout
// stays as it is.
BOOL ScreenToClient(HWND hwnd, POINT* point) {
  if (point == nullptr || !pf::windowIsLive(hwnd)) return FALSE;
  const RECT r = pf::clientAreaOnScreen(hwnd);
  point->x -= r.left;
  point->y -= r.top;
  return TRUE;
}
