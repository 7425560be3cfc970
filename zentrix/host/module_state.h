#pragma once
// Module-wide values that the entry and lifecycle set and the other
// subsystems read.
#include "hoxa/db_object_id.h"
#include "platform/types.h"

namespace zentrix {

// The host drawing window, found at initialisation; null when there was none
// (the module then stays inert) or before.
HWND hostDrawingWindow();
void setHostDrawingWindow(HWND window);

// The current drawing's "*MODEL_SPACE" record while attached, else null.
HxDbObjectId modelSpaceBlockId();
void setModelSpaceBlockId(HxDbObjectId id);

}  // namespace zentrix
