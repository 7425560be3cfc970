// Moving, sizing and restacking windows, and re-laying a window whose menu
// bar comes or goes.
#include <algorithm>

#include "internal/layers.h"
#include "window/focus.h"
#include "window/non_client_painting.h"
#include "window/painting.h"
#include "window/window_geometry.h"
#include "window/window_visibility.h"
#include "window/z_order.h"

namespace pf::win {

namespace {
// After a change of the window rectangle or the non-client layout.
void reportNewLayout(HWND hwnd, int oldClientWidth, int oldClientHeight, POINT oldOrigin) {
  // Sends WM_SIZE or WM_MOVE only for what differs from the old values. All new values are read
  // before the first message, so w is not touched after a handler that might destroy the window.
  const Window* w = findWindow(hwnd);
  if (w == nullptr) return;
  const int cw = clientWidth(*w);
  const int ch = clientHeight(*w);
  const POINT origin = clientOriginInParent(*w);
  if (cw != oldClientWidth || ch != oldClientHeight) {
    windowClientResized(hwnd);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, packPoint(cw, ch));
  }
  if (origin.x != oldOrigin.x || origin.y != oldOrigin.y) {
    SendMessage(hwnd, WM_MOVE, 0, packPoint(origin.x, origin.y));
  }
}
}  // namespace

}  // namespace pf::win

using pf::win::findWindow;
using pf::win::Window;

// Changes place, depth, visibility and activation in one call, each governed by its flags. The new
// rectangle is stored first, then painting is arranged, and the messages follow, so handlers
// already see the new layout.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return FALSE;
  const bool redraw = (flags & SWP_NOREDRAW) == 0;
  // Taken before anything changes: the old rectangle says what to uncover, and the client size and
  // origin tell reportNewLayout what to compare with.
  const RECT oldScreen = pf::win::windowRectOnScreen(*w);
  const int oldWidth = pf::win::clientWidth(*w);
  const int oldHeight = pf::win::clientHeight(*w);
  const POINT oldOrigin = pf::win::clientOriginInParent(*w);
  RECT r = w->rect;
  // Moving keeps the size and sizing keeps the corner. A rect of 10, 10, 110, 60 moved to (200,
  // 50) becomes 200, 50, 300, 100; sizing that to 40 by 20 gives 200, 50, 240, 70.
  if ((flags & SWP_NOMOVE) == 0) {
    const LONG width = r.right - r.left;
    const LONG height = r.bottom - r.top;
    r.left = pf::win::clampCoordinate(x);
    r.top = pf::win::clampCoordinate(y);
    r.right = r.left + width;
    r.bottom = r.top + height;
  }
  if ((flags & SWP_NOSIZE) == 0) {
    r.right = r.left + pf::win::clampCoordinate(std::max(0, cx));
    r.bottom = r.top + pf::win::clampCoordinate(std::max(0, cy));
  }
  const bool placeChanged = r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right ||
                            r.bottom != w->rect.bottom;
  // SWP_NOZORDER is tested first, so with it moveInZOrder does not run and insertAfter is ignored.
  const bool orderChanged = (flags & SWP_NOZORDER) == 0 && pf::win::moveInZOrder(*w, insertAfter);
  w->rect = r;
  if (placeChanged) pf::win::layoutChanged();
  // Uses the old rectangle for what was uncovered, then repaints the window and its children at
  // the new place. A hidden window or SWP_NOREDRAW skips all of it, but not the messages below.
  if (redraw && (placeChanged || orderChanged) && pf::win::isShown(hwnd)) {
    pf::win::exposeScreenArea(hwnd, oldScreen, pf::win::Uncovered::AnyWindow);
    pf::win::paintNonClient(hwnd);
    pf::win::invalidateWindow(hwnd, nullptr, true, pf::win::Children::All);
  }
  pf::win::reportNewLayout(hwnd, oldWidth, oldHeight, oldOrigin);
  const bool activate = (flags & SWP_NOACTIVATE) == 0;
  if ((flags & SWP_SHOWWINDOW) != 0) pf::win::showWindow(hwnd, true, redraw, activate);
  // With both flags given, the window is shown first and ends up hidden.
  if ((flags & SWP_HIDEWINDOW) != 0) pf::win::showWindow(hwnd, false, redraw, false);
  // The messages sent above may have destroyed the window, so the old pointer cannot be used for
  // the activation test.
  w = findWindow(hwnd);
  if (w != nullptr && activate && !w->isChild() && (flags & SWP_HIDEWINDOW) == 0 && pf::win::isShown(hwnd))
    pf::win::activateTopLevel(hwnd);
  return TRUE;
}

// The null insertAfter has no effect because SWP_NOZORDER is set.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// The zeros are ignored because of the two flags. SWP_NOACTIVATE is absent, so a shown top-level
// window is activated too.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace pf {

HMENU windowMenu(HWND hwnd) {
  const Window* w = findWindow(hwnd);
  return w == nullptr || w->isChild() ? nullptr : w->menu;
}

bool setWindowMenu(HWND hwnd, HMENU menu) {
  Window* w = findWindow(hwnd);
  if (w == nullptr || w->isChild()) return false;
  // Measured before the menu changes. A first menu lowers the client area's top by kMenuBarHeight,
  // so in a tall enough window both WM_SIZE and WM_MOVE follow; swapping one menu for another
  // changes neither and sends nothing.
  const int oldWidth = win::clientWidth(*w);
  const int oldHeight = win::clientHeight(*w);
  const POINT oldOrigin = win::clientOriginInParent(*w);
  w->menu = menu;
  win::layoutChanged();
  if (win::isShown(hwnd)) win::invalidateWindow(hwnd, nullptr, true, win::Children::All);
  win::reportNewLayout(hwnd, oldWidth, oldHeight, oldOrigin);
  win::paintNonClient(hwnd);
  return true;
}

}  // namespace pf
