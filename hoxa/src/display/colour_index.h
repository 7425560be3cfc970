#pragma once
// The host's palette: colour indexes 1-255 as the screen shows them.
#include "platform/types.h"

namespace hoxa::display {

// Index 7 (and anything outside 1-255) contrasts with the background: white
// on a dark one, black on a light one.
COLORREF colourOfIndex(int index, COLORREF background);

}  // namespace hoxa::display
