// Presenting a window's back buffer on the screen.
#include <array>

#include "internal/layers.h"
#include "platform/opengl.h"
#include "screen/device_contexts.h"
#include "screen/draw_target_ops.h"
#include "screen/framebuffer.h"
#include "screen/gdi_objects.h"
#include "screen/gl_binding.h"
#include "screen/system_palette.h"

namespace {

// On a palette display each rendered pixel names an entry of a 3-3-2
// palette; this is the system entry each of those 256 values shows.
std::array<pf::scr::DeviceValue, 256> paletteIndexMap(const pf::scr::DeviceContext& dc) {
  std::array<pf::scr::DeviceValue, 256> map{};
  const pf::scr::GdiObject* palette =
      dc.palette == pf::scr::defaultPalette() ? nullptr : pf::scr::findObject(dc.palette);
  for (std::size_t i = 0; i < map.size(); ++i) {
    if (palette == nullptr || i >= palette->entries.size()) {
      map[i] = static_cast<pf::scr::DeviceValue>(i);
    } else if (i < palette->systemIndexes.size()) {
      map[i] = palette->systemIndexes[i];
    } else {
      // Selected but never realized: the nearest colour the display has.
      const PALETTEENTRY& e = palette->entries[i];
      map[i] = pf::scr::nearestSystemIndex(RGB(e.peRed, e.peGreen, e.peBlue));
    }
  }
  return map;
}

}  // namespace

BOOL SwapBuffers(HDC hdc) {
  const pf::scr::DeviceContext* dc = pf::scr::findDeviceContext(hdc);
  const pf::scr::DrawTarget* found = dc == nullptr || dc->window == nullptr ? nullptr : pf::scr::drawTargetOf(hdc);
  if (found == nullptr) return FALSE;
  const pf::scr::DrawTarget& target = *found;
  const HWND hwnd = dc->window;
  const pf::scr::BackBuffer* back = pf::scr::finishedBackBuffer(hwnd);
  if (back == nullptr) return FALSE;
  // The back buffer covers the client area from its top-left corner, even
  // when the window was resized after the frame was rendered.
  const RECT area = pf::scr::logicalToScreen(target, 0, 0, back->width, back->height);
  const bool palette = target.bitsPerPixel == 8;
  const auto indexMap = palette ? paletteIndexMap(*dc) : std::array<pf::scr::DeviceValue, 256>{};
  pf::scr::Framebuffer& fb = pf::scr::framebuffer();
  for (const RECT& clip : target.clip) {
    const RECT r = pf::intersectRects(clip, area);
    for (LONG y = r.top; y < r.bottom; ++y) {
      const auto row = static_cast<std::size_t>(back->height - 1 - (y - target.originY));
      const std::uint8_t* src =
          back->rgba.data() + (row * static_cast<std::size_t>(back->width) +
                               static_cast<std::size_t>(r.left - target.originX)) * 4;
      for (LONG x = r.left; x < r.right; ++x, src += 4) {
        pf::scr::DeviceValue value = 0;
        if (palette) {
          const unsigned index = (src[0] >> 5) | ((src[1] >> 5) << 3) | ((src[2] >> 6) << 6);
          value = indexMap[index];
        } else {
          value = pf::scr::toDevice(RGB(src[0], src[1], src[2]), target.bitsPerPixel);
        }
        fb.at(x, y) = value;
      }
    }
  }
  pf::scr::resizeBackBuffer(hwnd);
  return TRUE;
}
