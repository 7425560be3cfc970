// Cursors: system cursors, cursors from resources, the current cursor, the
// display count and the pointer position.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "internal/layers.h"
#include "platform/automation.h"
#include "platform/cursor.h"
#include "platform/screen.h"
#include "resources/layer_reset.h"
#include "resources/resource_lookup.h"

// Hands out cursor handles and keeps the current cursor and the display count. Without an
// instance, loading picks a system cursor by its id alone; with one, it copies an image from that
// instance's resources. Both kinds sit in one list inside a lazily built state, and a handle
// counts as known only while it is found there. A systemId of 0 marks an entry that came from a
// resource. The pointer position is asked of the window layer and changed by injecting a mouse
// move.
struct PfCursor {
  UINT systemId = 0;
  HINSTANCE instance = nullptr;
  UINT resourceId = 0;
  CursorImage image;
};

namespace {

// Cursor images beyond this size are refused rather than copied.
constexpr int kMaxCursorSide = 256;

struct CursorState {
  // Cursors are shared and never freed, as the platform's loaded cursors are:
  // every LoadCursor of the same cursor returns the same handle.
  std::vector<std::unique_ptr<PfCursor>> cursors;
  HCURSOR current = nullptr;
  int displayCount = 0;
};

// The arrow is built by hand because systemCursor calls state(), which is still initialising its
// static while this runs.
CursorState* makeState() {
  auto s = std::make_unique<CursorState>();
  auto arrow = std::make_unique<PfCursor>();
  arrow->systemId = IDC_ARROW;
  s->current = arrow.get();
  s->cursors.push_back(std::move(arrow));
  return s.release();
}

CursorState& state() {
  static CursorState* instance = makeState();
  pf::res::ensureResetHook();
  return *instance;
}

// Compares addresses without dereferencing the handle, so a stray pointer can be tested too.
bool isKnownCursor(HCURSOR cursor) {
  if (cursor == nullptr) return false;
  const auto& cursors = state().cursors;
  return std::any_of(cursors.begin(), cursors.end(), [cursor](const auto& c) { return c.get() == cursor; });
}

bool isSystemCursorId(UINT id) { return id >= IDC_ARROW && id <= IDC_CROSS; }

HCURSOR systemCursor(UINT id) {
  auto& cursors = state().cursors;
  for (auto& c : cursors) {
    if (c->systemId == id) return c.get();
  }
  auto cursor = std::make_unique<PfCursor>();
  cursor->systemId = id;
  // The list may reallocate here, but each cursor has its own allocation, so handles given out
  // earlier stay valid.
  cursors.push_back(std::move(cursor));
  return cursors.back().get();
}

bool copyImage(const CursorResource& resource, CursorImage& image) {
  if (resource.width <= 0 || resource.height <= 0 || resource.width > kMaxCursorSide ||
      resource.height > kMaxCursorSide || resource.rows == nullptr)
    return false;
  if (resource.hotX < 0 || resource.hotX >= resource.width || resource.hotY < 0 ||
      resource.hotY >= resource.height)
    return false;
  image.rows.clear();
  const auto width = static_cast<std::size_t>(resource.width);
  for (int y = 0; y < resource.height; ++y) {
    const char* row = resource.rows[y];
    // A row shorter than width is refused and a longer one is cut: at width 3, "##" fails while
    // "#.#o" is kept as "#.#".
    if (row == nullptr || strnlen(row, width) != width) return false;
    std::string text(row, width);
    if (text.find_first_not_of(".#ox") != std::string::npos) return false;
    image.rows.push_back(std::move(text));
  }
  image.width = resource.width;
  image.height = resource.height;
  image.hotX = resource.hotX;
  image.hotY = resource.hotY;
  return true;
}

HCURSOR resourceCursor(HINSTANCE instance, UINT id) {
  auto& cursors = state().cursors;
  for (auto& c : cursors) {
    if (c->systemId == 0 && c->instance == instance && c->resourceId == id) return c.get();
  }
  const CursorResource* resource = pf::res::findCursorResource(instance, id);
  if (resource == nullptr) return nullptr;
  auto cursor = std::make_unique<PfCursor>();
  cursor->instance = instance;
  cursor->resourceId = id;
  // On refusal the image may be half filled; the cursor is dropped before it joins the list, so a
  // later load tries again.
  if (!copyImage(*resource, cursor->image)) return nullptr;
  cursors.push_back(std::move(cursor));
  return cursors.back().get();
}

}  // namespace

namespace pf::res {

// Keeps the cursor list, so handles loaded before the reset remain known.
void clearCursorState() {
  CursorState& s = state();
  s.current = systemCursor(IDC_ARROW);
  s.displayCount = 0;
}

}  // namespace pf::res

HCURSOR LoadCursor(HINSTANCE instance, UINT id) {
  if (instance == nullptr) return isSystemCursorId(id) ? systemCursor(id) : nullptr;
  return resourceCursor(instance, id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& s = state();
  // Null is accepted and leaves no current cursor; an unknown handle changes nothing.
  if (cursor != nullptr && !isKnownCursor(cursor)) return nullptr;
  HCURSOR previous = s.current;
  s.current = cursor;
  return previous;
}

HCURSOR GetCursor() { return state().current; }

int ShowCursor(BOOL show) {
  CursorState& s = state();
  s.displayCount += show ? 1 : -1;
  return s.displayCount;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  *point = pf::pointerPosition();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // The pointer cannot leave the screen.
  const int width = pfScreenWidth();
  const int height = pfScreenHeight();
  // std::clamp needs a low bound no higher than the high one, so a zero size skips it. On a
  // 640-pixel width, 700 becomes 639.
  if (width > 0) x = std::clamp(x, 0, width - 1);
  if (height > 0) y = std::clamp(y, 0, height - 1);
  pfInjectMouseMove(x, y);
  return TRUE;
}

UINT CursorResourceId(HCURSOR cursor) { return isKnownCursor(cursor) ? cursor->resourceId : 0; }

bool pfGetCursorImage(HCURSOR cursor, CursorImage* image) {
  if (image == nullptr || !isKnownCursor(cursor) || cursor->systemId != 0) return false;
  *image = cursor->image;
  return true;
}
