/*
 * Places a procedure in front of the drawing window's own, so that resizing, scrolling and clicks
 * reach the views first. attachDrawingWindow saves the earlier procedure in a single static Hook,
 * and hookedProcedure forwards to it whatever it does not consume. Scroll messages end here, as
 * does a click that switches viewports. hxviewScroll attaches the window if needed and then sends
 * it ordinary scroll messages, so both routes share one path.
 */
#include "input/drawing_window_hooks.h"

#include "hoxa/commandline.h"
#include "hoxa/view.h"
#include "platform/platform.h"
#include "view/view_session.h"

namespace hoxa::input {

namespace {

// One scroll line moves the view by this share of its height.
constexpr double kScrollLine = 0.1;
constexpr double kScrollPage = 0.8;

struct Hook {
  HWND window = nullptr;
  WNDPROC previous = nullptr;
  POINT pointer{0, 0};
};

Hook& hook() {
  static Hook instance;
  return instance;
}

void scrollView(bool horizontal, UINT code) {
  double share = 0.0;
  switch (code) {
    case SB_LINEUP: share = -kScrollLine; break;
    case SB_LINEDOWN: share = kScrollLine; break;
    case SB_PAGEUP: share = -kScrollPage; break;
    case SB_PAGEDOWN: share = kScrollPage; break;
    default: return;
  }
  HxViewRecord view = hxviewCurrentView();
  // Sideways steps are measured by the view's height too: at a height of 50, a line moves 5 units
  // and a page 40.
  const double step = share * view.height;
  // Scrolling down shows what lies below: the centre goes down.
  if (horizontal) {
    view.centre.x += step;
  } else {
    view.centre.y -= step;
  }
  hxviewSetCurrentView(view, false);
}

// A click at the command prompt in another viewport makes it current and
// does nothing else, as the host's users expect.
bool switchViewport(int x, int y) {
  // While a command is running, the click must go on to the window's own procedure.
  if (!hxcmdIsIdle()) return false;
  const int under = hxviewViewportAtPixel(x, y);
  if (under == 0 || under == hxviewCurrentViewport()) return false;
  // In a layout, paper space and the floating viewports change only by MSPACE/PSPACE.
  if (!hxviewTileMode() && (under == view::kPaperViewportNumber || view::paperSpaceCurrent())) return false;
  return hxviewSetCurrentViewport(under);
}

LRESULT hookedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Hook& h = hook();
  switch (message) {
    case WM_SIZE:
      view::setClientSize(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (LOWORD(wParam) == SB_ENDSCROLL) {
        // Steps only change the view; the end of the scroll paints at once whatever is pending.
        UpdateWindow(window);
      } else {
        scrollView(message == WM_HSCROLL, LOWORD(wParam));
      }
      return 0;
    case WM_MOUSEMOVE:
      // The signed macros keep positions left of or above the window negative: 0xFFFB reads as -5,
      // not 65531.
      h.pointer = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      break;
    case WM_LBUTTONDOWN:
      h.pointer = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (switchViewport(h.pointer.x, h.pointer.y)) return 0;
      break;
    case WM_DESTROY:
      if (h.window == window) {
        // Copied first, because the hook is emptied before the call. Later messages to this window
        // then go to DefWindowProc.
        WNDPROC previous = h.previous;
        h.window = nullptr;
        h.previous = nullptr;
        return CallWindowProc(previous, window, message, wParam, lParam);
      }
      break;
    default:
      break;
  }
  return h.previous != nullptr ? CallWindowProc(h.previous, window, message, wParam, lParam)
                               : DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void attachDrawingWindow(HWND window) {
  Hook& h = hook();
  if (window == nullptr || (h.window == window && IsWindow(window))) return;
  const LONG_PTR current = GetWindowLongPtr(window, GWLP_WNDPROC);
  // Saving our own procedure as the previous one would make it call itself without end.
  if (current == reinterpret_cast<LONG_PTR>(&hookedProcedure)) return;
  h.window = window;
  // Must be stored before the procedure is swapped, as messages may arrive from then on.
  h.previous = reinterpret_cast<WNDPROC>(current);
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hookedProcedure));
}

POINT lastPointerPosition() { return hook().pointer; }

}  // namespace hoxa::input

void hxviewScroll(bool horizontal, int lines) {
  HWND drawing = hdsw_hoxaDocWnd();
  if (drawing == nullptr) return;
  hoxa::input::attachDrawingWindow(drawing);
  const UINT message = horizontal ? WM_HSCROLL : WM_VSCROLL;
  const UINT code = lines < 0 ? SB_LINEUP : SB_LINEDOWN;
  // SendMessage returns only after the step is handled, so -3 gives three finished steps up before
  // the closing repaint.
  for (int i = 0; i < (lines < 0 ? -lines : lines); ++i) SendMessage(drawing, message, code, 0);
  SendMessage(drawing, message, SB_ENDSCROLL, 0);
}
