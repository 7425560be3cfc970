#pragma once
// The host's palette: colour indexes 1-255 as the screen shows them.
#include <stdint.h>

#include "platform/types.h"

namespace hoxa::display {

// Pen colours of the picture are palette indexes 1-255, or true colours
// 0xRRGGBB marked with this bit.
inline constexpr int kTrueColourPen = 0x1000000;
constexpr int trueColourPen(uint32_t rgb) { return kTrueColourPen | static_cast<int>(rgb & 0xFFFFFFu); }

// Index 7 (and anything outside 1-255) contrasts with the background: white
// on a dark one, black on a light one. A true colour pen is its own colour.
COLORREF colourOfIndex(int index, COLORREF background);

}  // namespace hoxa::display
