#include "zentrix/window/rendering_context.h"

#include "zentrix/window/overlay_window.h"

namespace zentrix {

// No OpenGL context is made yet: the overlay is all there is to it.
void createRenderingContext() { createOverlayWindow(); }

void destroyRenderingContext() {}

}  // namespace zentrix
