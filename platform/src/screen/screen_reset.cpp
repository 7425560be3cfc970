#include "screen/screen_reset.h"

#include "internal/layers.h"

namespace pf::scr {

void ensureResetHook() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerResetHook([] {
    // Contexts let go of their surfaces before the objects and the screen
    // they refer to are cleared; the screen is repainted last, in the
    // default colours.
    clearGlState();
    clearDeviceContexts();
    clearGdiObjects();
    clearSystemPalette();
    clearSystemColors();
    clearFramebuffer();
  });
}

}  // namespace pf::scr
