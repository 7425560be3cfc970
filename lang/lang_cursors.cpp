// The language library shows the module's own cursor images.
#include "lang_resources.h"
#include "zentrix/resources/cursor_images.h"
#include "zentrix/resources/resource_ids.h"

namespace zxlang {
namespace {

using namespace zentrix;
using namespace zentrix::cursor_images;

const CursorResource kCursors[] = {
    {CursorId::pan, kCursorSize, kCursorSize, kPanHotX, kPanHotY, kPanRows},
    {CursorId::zoom, kCursorSize, kCursorSize, kZoomHotX, kZoomHotY, kZoomRows},
    {CursorId::rotate, kCursorSize, kCursorSize, kRotateHotX, kRotateHotY, kRotateRows},
};

}  // namespace

std::span<const CursorResource> cursors() { return kCursors; }

}  // namespace zxlang
