#include "zentrix/window/host_window_subclass.h"

#include "platform/window.h"
#include "zentrix/host/module_state.h"

namespace zentrix {
namespace {

HWND subclassedWindow = nullptr;
WNDPROC previousProcedure = nullptr;

LRESULT hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(previousProcedure, window, message, wParam, lParam);
}

}  // namespace

void subclassHostWindow() {
  const HWND hostWindow = hostDrawingWindow();
  if (hostWindow == nullptr || subclassedWindow != nullptr) return;
  const LONG_PTR previous =
      SetWindowLongPtr(hostWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hostWindowProcedure));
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

}  // namespace zentrix
