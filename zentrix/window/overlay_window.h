#pragma once
// The overlay: the module's own child window laid over the client area of the
// host drawing window. It is disabled, so all input goes to the host window.
#include "platform/types.h"

namespace zentrix {

inline constexpr const char* kOverlayClassName = "Zentrix";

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

}  // namespace zentrix
