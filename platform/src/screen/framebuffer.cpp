/*
 * Holds the one screen image that drawing ends up in, as device values of the current depth. It is
 * allocated at the default size on first use and painted with the desktop colour. Fills go through
 * fillScreenArea, which clips to the screen, while the pixel readers convert cells back to
 * COLORREF. A new size discards the picture; a new depth converts it.
 */
#include "screen/framebuffer.h"

#include "internal/layers.h"
#include "platform/gdi.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "screen/raster_ops.h"
#include "screen/screen_reset.h"

namespace pf::scr {

namespace {

// Leaves bitsPerPixel alone, so the depth survives a resize. The cells are zeroed, and callers
// paint the desktop over them.
void allocate(Framebuffer& fb, int width, int height) {
  fb.width = width;
  fb.height = height;
  fb.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

// Gives the framebuffer as it stands, possibly without cells. Other code wants framebuffer(),
// which makes sure they exist.
Framebuffer& state() {
  ensureResetHook();
  static Framebuffer fb;
  return fb;
}

}  // namespace

Framebuffer& framebuffer() {
  Framebuffer& fb = state();
  if (fb.cells.empty()) {
    // Cells must exist before the painting starts: screenBounds and paintDesktopArea call
    // framebuffer() again, and with empty cells that would recurse without end.
    allocate(fb, kDefaultScreenWidth, kDefaultScreenHeight);
    paintDesktopArea(screenBounds());
  }
  return fb;
}

RECT screenBounds() {
  const Framebuffer& fb = framebuffer();
  return RECT{0, 0, fb.width, fb.height};
}

void fillScreenArea(const RECT& area, DeviceValue value, int rop) {
  Framebuffer& fb = framebuffer();
  // Framebuffer::at does no range check, so this cut to the screen is what keeps the loops inside
  // the cells.
  const RECT r = intersectRects(area, screenBounds());
  if (rectEmpty(r)) return;
  const DeviceValue mask = fb.mask();
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      DeviceValue& cell = fb.at(x, y);
      cell = rop == R2_COPYPEN ? (value & mask) : applyRop2(rop, value, cell, mask);
    }
  }
}

void paintDesktopArea(const RECT& area) {
  const Framebuffer& fb = framebuffer();
  fillScreenArea(area, toDevice(GetSysColor(COLOR_BACKGROUND), fb.bitsPerPixel), R2_COPYPEN);
}

void clearFramebuffer() {
  Framebuffer& fb = state();
  // An unused framebuffer stays unallocated. Size and depth are kept.
  if (!fb.cells.empty()) paintDesktopArea(screenBounds());
}

}  // namespace pf::scr

using pf::scr::framebuffer;

bool pfScreenInit(int width, int height) {
  // The area limit applies besides the side limit: 8192 by 2048 is exactly 4096 * 4096 and passes,
  // 8192 by 2049 does not. A refused size leaves the screen unchanged.
  if (width <= 0 || height <= 0 || width > pf::scr::kMaxScreenSide || height > pf::scr::kMaxScreenSide ||
      static_cast<long long>(width) * height > pf::scr::kMaxScreenPixels)
    return false;
  pf::scr::Framebuffer& fb = framebuffer();
  pf::scr::allocate(fb, width, height);
  pf::scr::paintDesktopArea(pf::scr::screenBounds());
  // What the windows showed is gone with the old contents.
  InvalidateRect(nullptr, nullptr, TRUE);
  return true;
}

int pfScreenWidth() { return framebuffer().width; }
int pfScreenHeight() { return framebuffer().height; }

bool pfSetDisplayBitsPerPixel(int bitsPerPixel) {
  if (!pf::scr::isSupportedDepth(bitsPerPixel)) return false;
  pf::scr::Framebuffer& fb = framebuffer();
  if (fb.bitsPerPixel == bitsPerPixel) return true;
  // The picture stays, as the new depth can show it.
  for (auto& cell : fb.cells) cell = pf::scr::toDevice(pf::scr::fromDevice(cell, fb.bitsPerPixel), bitsPerPixel);
  // Set only after the loop, which needs the old depth to read the cells.
  fb.bitsPerPixel = bitsPerPixel;
  return true;
}

int pfDisplayBitsPerPixel() { return framebuffer().bitsPerPixel; }

COLORREF pfScreenPixel(int x, int y) {
  pf::scr::Framebuffer& fb = framebuffer();
  if (!pf::pointInRect(pf::scr::screenBounds(), x, y)) return CLR_INVALID;
  return pf::scr::fromDevice(fb.at(x, y), fb.bitsPerPixel);
}

// Row by row, top first, for the part of the area on the screen. A 10 by 10 area starting at x =
// -5 yields 50 colours, so callers must not assume the size they asked for.
std::vector<COLORREF> pfScreenRegion(const RECT& area) {
  pf::scr::Framebuffer& fb = framebuffer();
  const RECT r = pf::intersectRects(area, pf::scr::screenBounds());
  std::vector<COLORREF> out;
  if (pf::rectEmpty(r)) return out;
  out.reserve(static_cast<std::size_t>(r.right - r.left) * static_cast<std::size_t>(r.bottom - r.top));
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(pf::scr::fromDevice(fb.at(x, y), fb.bitsPerPixel));
  return out;
}

namespace pf {

void paintDesktop(const RECT& screenArea) { scr::paintDesktopArea(screenArea); }

// Plain copying makes overlapping clip rectangles harmless.
void fillScreen(const std::vector<RECT>& clip, const RECT& area, COLORREF color) {
  const scr::DeviceValue value = scr::toDevice(color, scr::framebuffer().bitsPerPixel);
  for (const RECT& c : clip) scr::fillScreenArea(intersectRects(c, area), value, R2_COPYPEN);
}

}  // namespace pf
