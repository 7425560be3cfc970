#pragma once
// The host's own configuration files in the configuration folder: "hoxa.ini"
// (the drawing window's background) and "hoxant.cfg" (the display driver).
// Both are written with their defaults when missing.
#include <string>

#include "platform/types.h"

namespace hoxa::display {

// "Background" of section "Drawing Window": three numbers 0-255 (red, green,
// blue), separated by blanks or commas. Black when missing or not understood.
COLORREF drawingBackground();
// Reads a background text; false when it is not three numbers 0-255.
bool parseBackground(const std::string& text, COLORREF& colour);
// Makes both files when they are missing.
void ensureHostConfiguration();

}  // namespace hoxa::display
