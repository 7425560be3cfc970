#pragma once
// The one way the rest of the module talks to the overlay window: each
// request goes to the overlay when there is one and is dropped when there is
// none (before start-up, after unload, without a host window).
namespace zentrix {

// MSG_SET_VISIBLE: the overlay's own visible flag, which its paints obey.
void setOverlayVisible(bool visible);
// WM_PAINT, sent: the overlay's paint path runs now and defers the frame
// behind the host's own paint as it always does.
void sendOverlayPaint();
// WM_PAINT, posted: the paint path runs once the queue reaches it.
void postOverlayPaint();
// MSG_HIDE_REFRESH: the host's hidden-line picture is regenerated.
void sendHiddenLineRefresh();
// MSG_PAINT_AFTER_SCROLL, posted: a frame after the host scrolled its window.
void postOverlayPaintAfterScroll();
// The overlay's whole client area waits for a paint.
void invalidateOverlay();
// Shows the overlay window itself (which may still keep its flag off).
void showOverlayWindow();

}  // namespace zentrix
