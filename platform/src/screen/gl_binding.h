#pragma once
// What the GL binding keeps per window: the off-screen back buffer that
// rendering contexts draw into while bound to the window.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/types.h"

namespace pf::scr {

// Bottom row first, four bytes per pixel (red, green, blue, alpha), as
// OpenGL lays out rows.
struct BackBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Larger client areas render into a back buffer of this size at most.
constexpr int kMaxBackBufferSide = 4096;

// Null when no context was ever made current on the window. Waits for the
// current context's rendering into it to finish first.
const BackBuffer* finishedBackBuffer(HWND hwnd);
// Gives the window's back buffer the size of its client area again,
// rebinding the current context when it draws there.
void resizeBackBuffer(HWND hwnd);
void glWindowDestroyed(HWND hwnd);

}  // namespace pf::scr
