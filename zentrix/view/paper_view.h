#pragma once
// The paper-space viewport of a layout (viewport number 1, the paper itself)
// and the part of the paper it shows in the drawing window.
#include <optional>

#include "hoxa/db_object_id.h"
#include "zentrix/view/paper_window.h"

namespace zentrix {

// Looked up in the current drawing's paper space the first time and then
// kept in the view record until resetViewTransient. Null when there is none.
HxDbObjectId paperViewportId();

// The paper shown in a drawing window of the given client size; nothing when
// the paper viewport cannot be opened.
std::optional<PaperWindow> currentPaperWindow(int clientWidth, int clientHeight);

}  // namespace zentrix
