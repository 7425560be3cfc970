// Showing, hiding, enabling and disabling windows. Showing asks the window
// and its children to paint; hiding hands the area back to whatever lies
// under it.
#include "window/focus.h"
#include "window/non_client_painting.h"
#include "window/painting.h"
#include "window/window_geometry.h"
#include "window/window_visibility.h"

namespace pf::win {

namespace {
// The two no-activate show commands are singled out; other commands count as activating. SW_HIDE
// does too, but showWindow returns from its hide branch before activation is looked at.
bool showActivates(int command) { return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE; }
}  // namespace

bool showWindow(HWND hwnd, bool show, bool redraw, bool activate) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return false;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (!show) {
    if (!wasVisible) return false;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    // The WM_SHOWWINDOW handler may destroy the window and leave w dangling, so the record is
    // looked up again by handle.
    w = findWindow(hwnd);
    if (w == nullptr) return true;
    // Taken while WS_VISIBLE is still set, because isShown would report false once it is cleared.
    const bool wasOnScreen = isShown(hwnd);
    const RECT area = windowRectOnScreen(*w);
    w->style &= ~WS_VISIBLE;
    layoutChanged();
    if (wasOnScreen && redraw) exposeScreenArea(hwnd, area, Uncovered::WindowsBelow);
    releaseFocusAndActivation(hwnd);
    return true;
  }
  if (!wasVisible) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    w = findWindow(hwnd);
    if (w == nullptr) return false;
    w->style |= WS_VISIBLE;
    layoutChanged();
    // Under a hidden ancestor the window only gets its flag, since nothing of it can be seen yet.
    if (redraw && isShown(hwnd)) {
      paintNonClient(hwnd);
      invalidateWindow(hwnd, nullptr, true, Children::All);
    }
  }
  if (activate && !w->isChild()) activateTopLevel(hwnd);
  return wasVisible;
}

}  // namespace pf::win

BOOL ShowWindow(HWND hwnd, int command) {
  return pf::win::showWindow(hwnd, command != SW_HIDE, true, pf::win::showActivates(command)) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) { return pf::win::isShown(hwnd) ? TRUE : FALSE; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  pf::win::Window* w = pf::win::findWindow(hwnd);
  if (w == nullptr) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // enable == FALSE is the wanted disabled state. Disabling a disabled window compares true with
  // true and returns TRUE without sending WM_ENABLE.
  if (wasDisabled == (enable == FALSE)) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    const HWND focus = GetFocus();
    // Focus must not stay on a disabled window or inside one, so it is dropped before WM_ENABLE
    // goes out.
    if (focus == hwnd || pf::win::isDescendant(hwnd, focus)) SetFocus(nullptr);
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const pf::win::Window* w = pf::win::findWindow(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}
