#pragma once
// The host's own configuration files in the configuration folder: "hoxa.ini"
// (the drawing window's background) and "hoxant.cfg" (the display driver).
// Both are written with their defaults when missing.
#include <string>

#include "platform/types.h"

namespace hoxa::display {

// "Background" of section "Drawing Window", read as the extension modules
// read it, so that the colour they clear to is the one painted: "NULL" (also
// a missing key) is the system's window colour; otherwise red, green and
// blue, numbers separated by blanks, each held to 0-255 and rounded as a
// frame buffer rounds the modules' clear colour, and a component
// that is not there (reading stops at the first thing that is no number)
// is 0.
COLORREF drawingBackground();
COLORREF parseBackground(const std::string& text);
// Makes both files when they are missing.
void ensureHostConfiguration();

}  // namespace hoxa::display
