#pragma once
// The pixel formats the display offers for OpenGL, and the format each
// window has been given.
#include <vector>

#include "platform/opengl.h"

namespace pf::scr {

// Formats of the current display depth, numbered from 1.
std::vector<PIXELFORMATDESCRIPTOR> offeredPixelFormats();
// 0 while the window has none.
int windowPixelFormat(HWND hwnd);
void forgetWindowPixelFormat(HWND hwnd);
void clearPixelFormats();

}  // namespace pf::scr
