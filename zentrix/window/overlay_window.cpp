/*
 * Owns the overlay's window class, its handle and its visible flag. Creation registers the class
 * and then makes a hidden child as large as the host's client area; destruction undoes both in
 * reverse order. The window procedure draws nothing itself and leaves what it does not handle to
 * DefWindowProc.
 */
#include "zentrix/window/overlay_window.h"

#include <cstdint>

#include "platform/messages.h"
#include "platform/window.h"
#include "zentrix/host/module_state.h"
#include "zentrix/resources/resource_instance.h"
#include "zentrix/window/overlay_messages.h"

namespace zentrix {
namespace {

HWND overlay = nullptr;
std::uint16_t visibleFlag = 0;

// System colour 1 plus one, as a class background brush value.
const HBRUSH kBackgroundBrush = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(2));

LRESULT overlayProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case MSG_SET_VISIBLE:
      // Only the low 16 bits count: 0x10001 stores 1, and 0x10000 stores 0, which reads as not
      // visible.
      visibleFlag = static_cast<std::uint16_t>(wParam & 0xFFFF);
      break;
    case WM_ERASEBKGND:
      // Nothing is drawn here yet, so the host's picture must stay in view.
      return 1;
    case WM_PAINT:
      // Clears the update region; otherwise WM_PAINT would come again and again.
      ValidateRect(window, nullptr);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void createOverlayWindow() {
  const HWND hostWindow = hostDrawingWindow();
  if (overlay != nullptr || hostWindow == nullptr) return;
  WNDCLASS overlayClass{};
  overlayClass.style = CS_HREDRAW | CS_VREDRAW;
  overlayClass.lpfnWndProc = overlayProcedure;
  overlayClass.hInstance = moduleInstance();
  overlayClass.hbrBackground = kBackgroundBrush;
  overlayClass.lpszClassName = kOverlayClassName;
  if (RegisterClass(&overlayClass) == 0) return;

  RECT client{};
  GetClientRect(hostWindow, &client);
  // WS_VISIBLE is absent, so the window starts hidden. Its size is the client area at this moment
  // and does not follow later changes by itself.
  overlay = CreateWindowEx(WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY, kOverlayClassName, "",
                           WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                           client.right - client.left, client.bottom - client.top, hostWindow, nullptr,
                           moduleInstance(), nullptr);
  // A class left registered would make RegisterClass fail on the next attempt, and no overlay
  // could be created any more.
  if (overlay == nullptr) UnregisterClass(kOverlayClassName, moduleInstance());
}

void destroyOverlayWindow() {
  if (overlay != nullptr) {
    // The window goes first, since Windows refuses to unregister a class that still has windows.
    DestroyWindow(overlay);
    overlay = nullptr;
    // The class names this module's procedure; it must not outlive the module.
    UnregisterClass(kOverlayClassName, moduleInstance());
  }
  visibleFlag = 0;
}

HWND overlayWindow() { return overlay; }

bool overlayVisibleFlag() { return visibleFlag != 0; }

}  // namespace zentrix
