// The module's manipulation cursors.
#include "zentrix/resources/cursor_images.h"
#include "zentrix/resources/module_resources.h"
#include "zentrix/resources/resource_ids.h"

namespace zentrix {
namespace {

using namespace cursor_images;

// Each entry pairs a hot spot with the rows it was measured on; mixing two images would shift the
// point the cursor marks.
const CursorResource kCursors[] = {
    {CursorId::pan, kCursorSize, kCursorSize, kPanHotX, kPanHotY, kPanRows},
    {CursorId::zoom, kCursorSize, kCursorSize, kZoomHotX, kZoomHotY, kZoomRows},
    {CursorId::rotate, kCursorSize, kCursorSize, kRotateHotX, kRotateHotY, kRotateRows},
};

}  // namespace

// The span takes its length from the array, so an added cursor is counted by itself.
std::span<const CursorResource> moduleCursors() { return kCursors; }

}  // namespace zentrix
