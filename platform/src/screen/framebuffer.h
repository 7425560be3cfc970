#pragma once
// The composed screen's pixels, held as device values of the display depth.
#include <vector>

#include "screen/device_colors.h"

namespace pf::scr {

constexpr int kDefaultScreenWidth = 1024;
constexpr int kDefaultScreenHeight = 768;
constexpr int kDefaultBitsPerPixel = 32;
constexpr int kMaxScreenSide = 8192;
constexpr long long kMaxScreenPixels = 4096LL * 4096LL;

struct Framebuffer {
  int width = 0;
  int height = 0;
  int bitsPerPixel = kDefaultBitsPerPixel;
  std::vector<DeviceValue> cells;  // row-major, top row first

  DeviceValue& at(int x, int y) { return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  DeviceValue mask() const { return deviceMask(bitsPerPixel); }
};

Framebuffer& framebuffer();
RECT screenBounds();

// Screen-coordinate drawing, clipped to the screen.
void fillScreenArea(const RECT& area, DeviceValue value, int rop);
void paintDesktopArea(const RECT& area);

}  // namespace pf::scr
