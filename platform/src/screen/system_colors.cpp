// The desktop colour scheme.
#include <array>

#include "internal/layers.h"
#include "platform/automation.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "screen/gdi_objects.h"
#include "screen/screen_reset.h"

namespace pf::scr {

namespace {

constexpr std::array<COLORREF, kSystemColorCount> kDefaultScheme{
    RGB(204, 204, 204),  // scroll bar
    RGB(32, 96, 144),    // desktop
    RGB(24, 80, 160),    // active caption
    RGB(136, 136, 136),  // inactive caption
    RGB(236, 236, 236),  // menu
    RGB(255, 255, 255),  // window
    RGB(96, 96, 96),     // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(184, 184, 184),  // active border
    RGB(212, 212, 212),  // inactive border
    RGB(168, 168, 168),  // application workspace
    RGB(40, 112, 208),   // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(232, 232, 232),  // button face
    RGB(156, 156, 156),  // button shadow
    RGB(112, 112, 112),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(40, 40, 40),     // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(100, 100, 100),  // 3-D dark shadow
    RGB(224, 224, 224),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(252, 252, 220),  // tooltip background
    RGB(0, 0, 0),        // unused
    RGB(0, 96, 200),     // hot-tracked item
    RGB(176, 200, 232),  // active caption gradient
    RGB(208, 220, 236),  // inactive caption gradient
    RGB(40, 112, 208),   // menu highlight
    RGB(236, 236, 236),  // menu bar
};

std::array<COLORREF, kSystemColorCount>& scheme() {
  ensureResetHook();
  static std::array<COLORREF, kSystemColorCount> current = kDefaultScheme;
  return current;
}

bool validIndex(int index) { return index >= 0 && index < kSystemColorCount; }

}  // namespace

void clearSystemColors() { scheme() = kDefaultScheme; }

}  // namespace pf::scr

DWORD GetSysColor(int index) {
  return pf::scr::validIndex(index) ? pf::scr::scheme()[static_cast<std::size_t>(index)] : 0;
}

HBRUSH GetSysColorBrush(int index) {
  return pf::scr::validIndex(index) ? pf::scr::systemColorBrush(index) : nullptr;
}

void pfSetSysColor(int index, COLORREF color) {
  if (!pf::scr::validIndex(index)) return;
  pf::scr::scheme()[static_cast<std::size_t>(index)] = color & 0xFFFFFFu;
  // As after a change of the desktop scheme: the bare desktop shows the new
  // colour at once and every window paints again.
  if (index == COLOR_BACKGROUND) {
    for (const RECT& r : pf::visibleScreenRects(GetDesktopWindow(), true)) pf::paintDesktop(r);
  }
  InvalidateRect(nullptr, nullptr, TRUE);
}
