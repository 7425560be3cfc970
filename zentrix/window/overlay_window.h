#pragma once
// The overlay: the module's own child window laid over the client area of the
// host drawing window. It is disabled, so all input goes to the host window.
// Its painting is always deferred by timers so that the host paints first.
#include <cstdint>

#include "platform/types.h"

namespace zentrix {

inline constexpr const char* kOverlayClassName = "Zentrix";

// Where a WM_PAINT of the overlay stands.
enum PaintState : std::int16_t {
  kPaintIdle = 0,
  kPainting = 1,
  kPaintDeferred = 2,
};

// Registers the window class with the module instance and creates the
// overlay over the host drawing window; nothing when an overlay exists, there
// is no host window or the class cannot be registered.
void createOverlayWindow();
// Destroys the overlay and unregisters its class.
void destroyOverlayWindow();

// Null while there is none.
HWND overlayWindow();
// The flag MSG_SET_VISIBLE sets.
bool overlayVisibleFlag();
PaintState paintState();

}  // namespace zentrix
