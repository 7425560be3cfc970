/*
 * Puts a procedure in front of the host drawing window's own, which sees each message first and
 * either swallows it or hands it on through the saved previous procedure. Whether painting,
 * cursor, scroll and mouse messages get through depends on the paint switch, the module cursor, a
 * deferred overlay paint and a running manipulation. The end of a scroll, or a button release that
 * finds another viewport current, marks the projection dirty so that the next overlay frame
 * recomputes it. One window at a time is subclassed, and its handle and previous procedure are
 * shared by the functions here.
 */
#include "zentrix/window/host_window_subclass.h"

#include <optional>

#include "platform/cursor.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/drawing_space.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/overlay_requests.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/overlay_window.h"

namespace zentrix {
namespace {

HWND subclassedWindow = nullptr;
WNDPROC previousProcedure = nullptr;
bool hostPaints = true;
HCURSOR cursorWhileWorking = nullptr;

LRESULT passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(previousProcedure, window, message, wParam, lParam);
}

bool insideOverlay(HWND host, LPARAM clientPoint) {
  const HWND overlay = overlayWindow();
  // Without an overlay no point counts as inside, so during a manipulation every left press is
  // swallowed.
  if (overlay == nullptr) return false;
  POINT point{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
  ClientToScreen(host, &point);
  RECT area{};
  GetWindowRect(overlay, &area);
  // The edges are excluded: with area.left at 100, x = 100 is outside and x = 101 inside.
  return point.x > area.left && point.x < area.right && point.y > area.top && point.y < area.bottom;
}

// A click may have made another viewport current.
void followViewportClick(HWND host) {
  const std::optional<int> cvport = readIntegerVariable("cvport");
  ViewState& state = viewState();
  // An unreadable variable is treated like an unchanged viewport: the stored number stays as it
  // was.
  if (!cvport || *cvport == state.cvport) return;
  if (floatingViewportIsCurrent()) {
    // Floating viewports freeze layers of their own.
    if (LayerStateCache* layers = moduleLayerCache()) layers->refresh();
  }
  state.cvport = *cvport;
  state.projectionDirty = 1;
  if (state.overlayActive != 0) {
    // RDW_UPDATENOW makes the host window paint before this call returns, so its picture is
    // finished before the overlay is invalidated.
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    invalidateOverlay();
  }
}

LRESULT hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      viewState().activateOverlay(0);
      break;
    case WM_PAINT:
      if (hostPaints) break;
      // The update region must be emptied even though nothing is painted, or Windows would keep
      // sending WM_PAINT.
      ValidateRect(window, nullptr);
      return 0;
    case WM_SETCURSOR:
      // Returning 1 ends cursor handling, so the cursor stays as it is while an overlay paint is
      // pending.
      if (paintState() == kPaintDeferred) return 1;
      if (cursorWhileWorking != nullptr) {
        SetCursor(cursorWhileWorking);
        return 1;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (commandActivity().manipulationCount != 0) return 0;
      if (wParam == SB_ENDSCROLL && viewState().overlayActive != 0) {
        // The host handles the end of the scroll first, so the projection is marked dirty and the
        // paint posted only after its own procedure has run.
        const LRESULT result = passOn(window, message, wParam, lParam);
        viewState().projectionDirty = 1;
        postOverlayPaintAfterScroll();
        return result;
      }
      break;
    case WM_MOUSEMOVE:
      if (paintState() == kPaintDeferred) return 1;
      break;
    case WM_LBUTTONDOWN:
      // A manipulation reads its own input: clicks off the picture must not
      // start anything in the host.
      if (commandActivity().manipulationCount != 0 && !insideOverlay(window, lParam)) return 0;
      break;
    case WM_LBUTTONUP:
      followViewportClick(window);
      break;
    default:
      break;
  }
  return passOn(window, message, wParam, lParam);
}

}  // namespace

void subclassHostWindow() {
  const HWND hostWindow = hostDrawingWindow();
  if (hostWindow == nullptr || subclassedWindow != nullptr) return;
  const LONG_PTR previous =
      SetWindowLongPtr(hostWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hostWindowProcedure));
  // Zero is taken as a failed installation; both variables stay null, so a later call can try
  // again.
  if (previous == 0) return;
  previousProcedure = reinterpret_cast<WNDPROC>(previous);
  subclassedWindow = hostWindow;
}

void unsubclassHostWindow() {
  if (subclassedWindow == nullptr) return;
  if (IsWindow(subclassedWindow) &&
      GetWindowLongPtr(subclassedWindow, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&hostWindowProcedure)) {
    SetWindowLongPtr(subclassedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure));
  }
  subclassedWindow = nullptr;
  previousProcedure = nullptr;
}

bool hostWindowSubclassed() { return subclassedWindow != nullptr; }

bool hostPaintEnabled() { return hostPaints; }
void setHostPaintEnabled(bool enabled) { hostPaints = enabled; }

HCURSOR moduleCursor() { return cursorWhileWorking; }
void setModuleCursor(HCURSOR cursor) { cursorWhileWorking = cursor; }

}  // namespace zentrix
