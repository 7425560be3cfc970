/*
 * Turns requests into messages or window calls on the overlay. The window is looked up afresh for
 * every request, so no handle is kept here that could outlive it. Sent messages are handled before
 * the call returns, posted ones later from the queue.
 */
#include "zentrix/host/overlay_requests.h"

#include "platform/platform.h"
#include "zentrix/window/overlay_messages.h"
#include "zentrix/window/overlay_window.h"

namespace zentrix {

void setOverlayVisible(bool visible) {
  if (const HWND overlay = overlayWindow()) SendMessage(overlay, MSG_SET_VISIBLE, visible ? 1 : 0, 0);
}

void sendOverlayPaint() {
  if (const HWND overlay = overlayWindow()) SendMessage(overlay, WM_PAINT, 0, 0);
}

void postOverlayPaint() {
  if (const HWND overlay = overlayWindow()) PostMessage(overlay, WM_PAINT, 0, 0);
}

void sendHiddenLineRefresh() {
  if (const HWND overlay = overlayWindow()) SendMessage(overlay, MSG_HIDE_REFRESH, 0, 0);
}

void postOverlayPaintAfterScroll() {
  if (const HWND overlay = overlayWindow()) PostMessage(overlay, MSG_PAINT_AFTER_SCROLL, 0, 0);
}

void invalidateOverlay() {
  // FALSE asks for no background erase; repeated calls before the next paint merge into one.
  if (const HWND overlay = overlayWindow()) InvalidateRect(overlay, nullptr, FALSE);
}

void showOverlayWindow() {
  if (const HWND overlay = overlayWindow()) ShowWindow(overlay, SW_SHOW);
}

}  // namespace zentrix
