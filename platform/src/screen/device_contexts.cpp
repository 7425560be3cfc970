/*
 * Keeps the device contexts in one table keyed by a counting handle, and works out where on the
 * screen each may draw. GetDC and GetWindowDC add entries, the setters change their drawing state,
 * and ReleaseDC removes them. Drawing code looks a context up by handle and asks drawTargetOf for
 * its origin and clip, which are stored in the context until the layout, screen or depth changes.
 * A context outlives its window: windowDestroyed marks it, after which it yields no target but
 * must still be released.
 */
#include "screen/device_contexts.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "internal/layers.h"
#include "screen/framebuffer.h"
#include "screen/gdi_objects.h"
#include "screen/gl_binding.h"
#include "screen/raster_ops.h"
#include "screen/screen_reset.h"

namespace pf::scr {

namespace {

// Owns the contexts. Handles start at 1 so that none equals a null HDC, and each context sits in
// its own allocation, so its address holds while the map grows and lastFoundContext can be a plain
// pointer.
struct ContextTable {
  std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>> contexts;
  std::uintptr_t nextHandle = 1;
  // The context found last: drawing calls come in runs on one context.
  std::uintptr_t lastFound = 0;
  DeviceContext* lastFoundContext = nullptr;

  // Has to run before a context is erased; otherwise findDeviceContext would go on returning the
  // freed context for its old handle.
  void forget() {
    lastFound = 0;
    lastFoundContext = nullptr;
  }
};

ContextTable& table() {
  ensureResetHook();
  static ContextTable t;
  return t;
}

HDC makeContext(HWND hwnd, bool wholeWindow) {
  // A null window means the whole screen and passes; any other window must be live.
  if (hwnd != nullptr && !windowIsLive(hwnd)) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->window = hwnd;
  dc->wholeWindow = wholeWindow;
  dc->pen = GetStockObject(BLACK_PEN);
  dc->brush = GetStockObject(WHITE_BRUSH);
  dc->palette = defaultPalette();
  ContextTable& t = table();
  const std::uintptr_t handle = t.nextHandle++;
  t.contexts[handle] = std::move(dc);
  return reinterpret_cast<HDC>(handle);
}

}  // namespace

DeviceContext* findDeviceContext(HDC hdc) {
  ContextTable& t = table();
  const auto key = reinterpret_cast<std::uintptr_t>(hdc);
  if (key != 0 && key == t.lastFound) return t.lastFoundContext;
  const auto it = t.contexts.find(key);
  if (it == t.contexts.end()) return nullptr;
  t.lastFound = key;
  t.lastFoundContext = it->second.get();
  return t.lastFoundContext;
}

// Walks all contexts, including those whose window is gone, since they hold their selected objects
// until released.
bool objectSelectedInAnyDC(HGDIOBJ object) {
  for (const auto& [handle, dc] : table().contexts) {
    if (dc->pen == object || dc->brush == object || dc->palette == object) return true;
  }
  return false;
}

namespace {

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Fills in origin, clip, bounds and depth from the current layout. With a client area at (100,
// 50), logical (5, 5) lands on screen pixel (105, 55). The area gives only the origin; what may
// change comes from the visible rectangles, cut to the screen.
void workOutDrawTarget(const DeviceContext& dc, const RECT& screen, DrawTarget* target) {
  target->bitsPerPixel = framebuffer().bitsPerPixel;
  target->clip.clear();
  if (dc.window == nullptr) {
    target->originX = 0;
    target->originY = 0;
    target->clip.push_back(screen);
  } else {
    const RECT area = dc.wholeWindow ? windowAreaOnScreen(dc.window) : clientAreaOnScreen(dc.window);
    target->originX = area.left;
    target->originY = area.top;
    for (const RECT& r : visibleScreenRects(dc.window, !dc.wholeWindow)) {
      const RECT onScreen = intersectRects(r, screen);
      if (!rectEmpty(onScreen)) target->clip.push_back(onScreen);
    }
  }
  RECT bounds{0, 0, 0, 0};
  for (const RECT& r : target->clip) {
    // Empty bounds mean that nothing has been gathered yet. Without this case the union would
    // start from (0, 0) and stretch to the screen's corner.
    if (rectEmpty(bounds)) {
      bounds = r;
      continue;
    }
    bounds = RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
  }
  target->bounds = bounds;
}

}  // namespace

// The pointer refers to the target inside the context, so it also ends with ReleaseDC. Liveness is
// tested only when the stored target no longer fits.
const DrawTarget* drawTargetOf(HDC hdc) {
  DeviceContext* dc = findDeviceContext(hdc);
  if (dc == nullptr || dc->windowGone) return nullptr;
  const RECT screen = screenBounds();
  const std::uint64_t generation = windowLayoutGeneration();
  if (dc->targetGeneration == generation && sameRect(dc->targetScreen, screen) &&
      dc->target.bitsPerPixel == framebuffer().bitsPerPixel)
    return &dc->target;
  // A window that went away changed the layout on its way.
  if (dc->window != nullptr && !windowIsLive(dc->window)) return nullptr;
  workOutDrawTarget(*dc, screen, &dc->target);
  dc->targetGeneration = generation;
  dc->targetScreen = screen;
  return &dc->target;
}

// Right and bottom edges are outside. The bounds reject far points early, but they may span gaps:
// with clips covering x 0 to 10 and 20 to 30, x = 15 passes the bounds and fails in the loop.
bool clipContains(const DrawTarget& target, long long screenX, long long screenY) {
  if (screenX < target.bounds.left || screenX >= target.bounds.right || screenY < target.bounds.top ||
      screenY >= target.bounds.bottom)
    return false;
  for (const RECT& r : target.clip) {
    if (screenX >= r.left && screenX < r.right && screenY >= r.top && screenY < r.bottom) return true;
  }
  return false;
}

// Handles count from 1 again, so an HDC obtained before this call must not be used after it.
void clearDeviceContexts() {
  ContextTable& t = table();
  t.forget();
  t.contexts.clear();
  t.nextHandle = 1;
}

}  // namespace pf::scr

using pf::scr::DeviceContext;
using pf::scr::findDeviceContext;

HDC GetDC(HWND hwnd) { return pf::scr::makeContext(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return pf::scr::makeContext(hwnd, true); }

// The window has to match the one the context was made for, unless that window is gone; then any
// hwnd will do. Returns 0 and releases nothing otherwise.
int ReleaseDC(HWND hwnd, HDC hdc) {
  const DeviceContext* dc = findDeviceContext(hdc);
  if (dc == nullptr || (!dc->windowGone && dc->window != hwnd)) return 0;
  pf::scr::ContextTable& t = pf::scr::table();
  // The lookup above has just made this context the remembered one, so it is forgotten here, ahead
  // of the erase.
  t.forget();
  t.contexts.erase(reinterpret_cast<std::uintptr_t>(hdc));
  return 1;
}

// Null has three meanings here: unknown context, window gone, or a context for the whole screen.
HWND WindowFromDC(HDC hdc) {
  const DeviceContext* dc = findDeviceContext(hdc);
  return dc == nullptr || dc->windowGone ? nullptr : dc->window;
}

// The object's own kind decides which slot it replaces. Null means nothing was selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = findDeviceContext(hdc);
  const pf::scr::GdiObject* o = pf::scr::findObject(object);
  if (dc == nullptr || o == nullptr) return nullptr;
  HGDIOBJ previous = nullptr;
  switch (o->kind) {
    case pf::scr::ObjectKind::Pen: previous = dc->pen; dc->pen = object; break;
    case pf::scr::ObjectKind::Brush: previous = dc->brush; dc->brush = object; break;
    case pf::scr::ObjectKind::Palette: return nullptr;  // SelectPalette does that
  }
  return previous;
}

int SetROP2(HDC hdc, int mode) {
  DeviceContext* dc = findDeviceContext(hdc);
  if (dc == nullptr || !pf::scr::isValidRop2(mode)) return 0;
  const int previous = dc->rop;
  dc->rop = mode;
  return previous;
}

int GetROP2(HDC hdc) {
  const DeviceContext* dc = findDeviceContext(hdc);
  return dc == nullptr ? 0 : dc->rop;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  DeviceContext* dc = findDeviceContext(hdc);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = findDeviceContext(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const COLORREF previous = dc->textColor;
  // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, so that result
  // always means an unknown context.
  dc->textColor = color & 0xFFFFFFu;
  return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = findDeviceContext(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const COLORREF previous = dc->bkColor;
  dc->bkColor = color & 0xFFFFFFu;
  return previous;
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = findDeviceContext(hdc);
  // Neither mode is 0, so a 0 result is unambiguous: the call failed and the mode stands.
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

namespace pf {

// Contexts are marked rather than erased, so their handles still work for ReleaseDC. The window
// must not be null, as that would match the whole-screen contexts.
void windowDestroyed(HWND hwnd) {
  for (auto& [handle, dc] : scr::table().contexts) {
    if (dc->window == hwnd) dc->windowGone = true;
  }
  scr::glWindowDestroyed(hwnd);
}

}  // namespace pf
