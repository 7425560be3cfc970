/*
 * Keeps the host drawing window and the model-space identifier in file-local variables, reached
 * only through plain getters and setters.
 */
#include "zentrix/host/module_state.h"

namespace zentrix {
namespace {

HWND drawingWindow = nullptr;
HxDbObjectId modelSpaceId;

}  // namespace

HWND hostDrawingWindow() { return drawingWindow; }
void setHostDrawingWindow(HWND window) { drawingWindow = window; }

HxDbObjectId modelSpaceBlockId() { return modelSpaceId; }
void setModelSpaceBlockId(HxDbObjectId id) { modelSpaceId = id; }

}  // namespace zentrix
