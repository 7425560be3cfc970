#pragma once
// The current viewport as the host lists it: its corners (0 to 1 of the
// drawing window in tiled mode, paper-space display coordinates in a layout).
#include <optional>

#include "zentrix/view/paper_window.h"

namespace zentrix {

// Nothing when the host cannot list its viewports.
std::optional<PaperRect> currentViewportCorners();

}  // namespace zentrix
