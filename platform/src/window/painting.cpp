// Update regions (one bounding rectangle per window), the paints they
// produce, and the painting calls of the platform.
#include "window/painting.h"

#include <algorithm>

#include "internal/layers.h"
#include "platform/gdi.h"
#include "window/non_client_painting.h"
#include "window/window_geometry.h"

namespace pf::win {

namespace {
RECT wholeClient(const Window& w) { return RECT{0, 0, clientWidth(w), clientHeight(w)}; }

// An empty rectangle still counts by its corners: joining 0,0,0,0 to 5,5,9,9 gives 0,0,9,9.
// invalidateWindow therefore checks hasUpdate before it joins the stored rectangle to a new one.
RECT unionRects(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT offsetRect(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The recursive callers pass the same value down, so ByStyle is decided anew at each level: a
// grandchild is reached only if its own parent lacks WS_CLIPCHILDREN too.
bool reachesChildren(const Window& w, Children children) {
  return children == Children::All || (children == Children::ByStyle && (w.style & WS_CLIPCHILDREN) == 0);
}

// The part of a parent's client area (given in screen coordinates) that lies
// over each child, in that child's client coordinates.
template <typename Apply>
void forChildrenUnder(const Window& parent, const RECT& screenArea, Apply apply) {
  // The loop runs over a copy of the handles and looks each one up again, so apply may change the
  // window tree without breaking the iteration.
  for (HWND ch : std::vector<HWND>(parent.children)) {
    const Window* c = findWindow(ch);
    if (c == nullptr) continue;
    const RECT client = clientRectOnScreen(*c);
    // For a child whose client area is 100,50,200,150 on screen, a screen area of 150,100,300,300
    // gives the part 150,100,200,150, which is 50,50,100,100 in the child's coordinates.
    const RECT part = intersectRects(screenArea, client);
    if (rectEmpty(part)) continue;
    const RECT local = offsetRect(part, -client.left, -client.top);
    apply(ch, local);
  }
}

// A hidden window keeps its update region but produces no paint until it is shown.
bool awaitsPaint(const Window& w) { return (w.hasUpdate || w.internalPaint) && isShown(w.handle); }

// The part of a screen area that no shown, opaque top-level window but
// `leaving` covers: windows in front keep their pixels.
std::vector<RECT> desktopLeftBare(const RECT& screenArea, HWND leaving) {
  // Each opaque window is cut out of every piece still left. Stacking order does not matter
  // because the desktop lies below them all, and an empty result means no desktop shows there.
  std::vector<RECT> pieces{screenArea};
  for (HWND t : registry().topLevel) {
    const Window* o = findWindow(t);
    if (o == nullptr || t == leaving || (o->style & WS_VISIBLE) == 0 || (o->exStyle & WS_EX_TRANSPARENT) != 0)
      continue;
    std::vector<RECT> left;
    for (const RECT& piece : pieces) subtractRect(piece, windowRectOnScreen(*o), left);
    pieces.swap(left);
  }
  return pieces;
}
}  // namespace

void invalidateWindow(HWND hwnd, const RECT* clientArea, bool erase, Children children) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return;
  // Clipping to the client area comes first, so an area wholly outside it, or a window with an
  // empty client area, leaves the state and the invalidation count untouched.
  const RECT area = clientArea == nullptr ? wholeClient(*w) : intersectRects(*clientArea, wholeClient(*w));
  if (rectEmpty(area)) return;
  // Only a bounding rectangle is kept: 0,0,10,10 joined with 50,50,60,60 becomes 0,0,60,60,
  // including the space between them.
  w->update = w->hasUpdate ? unionRects(w->update, area) : area;
  w->hasUpdate = true;
  // An erase once asked for stays pending, even if later invalidations do not ask for one.
  w->erasePending = w->erasePending || erase;
  // Counted even when the region does not grow, because DispatchMessage compares the count before
  // and after WM_PAINT to see whether the procedure asked for a new paint.
  ++w->invalidations;
  if (!reachesChildren(*w, children)) return;
  const RECT client = clientRectOnScreen(*w);
  forChildrenUnder(*w, offsetRect(area, client.left, client.top),
                   [&](HWND ch, const RECT& local) { invalidateWindow(ch, &local, erase, children); });
}

void validateWindow(HWND hwnd, const RECT* clientArea, Children children) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return;
  const RECT area = clientArea == nullptr ? wholeClient(*w) : intersectRects(*clientArea, wholeClient(*w));
  if (w->hasUpdate) {
    std::vector<RECT> left;
    if (clientArea == nullptr) {
      w->hasUpdate = false;
    } else {
      // What is left must again fit one rectangle. Validating 0,0,50,100 of 0,0,100,100 leaves
      // 50,0,100,100, but validating the middle, 25,25,75,75, leaves the bound at the full
      // 0,0,100,100.
      subtractRect(w->update, area, left);
      if (left.empty()) {
        w->hasUpdate = false;
      } else {
        RECT bound = left.front();
        for (const RECT& r : left) bound = unionRects(bound, r);
        w->update = bound;
      }
    }
    if (!w->hasUpdate) w->erasePending = false;
  }
  // An internal paint has no area of its own, so only validating the whole client area cancels it.
  if (clientArea == nullptr) w->internalPaint = false;
  // Children are visited even when this window had no update region, since each keeps its own.
  if (!reachesChildren(*w, children) || rectEmpty(area)) return;
  const RECT client = clientRectOnScreen(*w);
  forChildrenUnder(*w, offsetRect(area, client.left, client.top),
                   [&](HWND ch, const RECT& local) { validateWindow(ch, &local, children); });
}

// The record of `leaving` supplies its parent and siblings, so this must run while the window is
// still registered; otherwise nothing is exposed.
void exposeScreenArea(HWND leaving, const RECT& screenArea, Uncovered uncovered) {
  const Window* w = findWindow(leaving);
  if (w == nullptr || rectEmpty(screenArea)) return;
  auto invalidatePart = [&](HWND target) {
    const Window* t = findWindow(target);
    if (t == nullptr || target == leaving || !isShown(target)) return;
    const RECT client = clientRectOnScreen(*t);
    const RECT part = intersectRects(screenArea, client);
    if (rectEmpty(part)) return;
    const RECT local = offsetRect(part, -client.left, -client.top);
    invalidateWindow(target, &local, true, Children::All);
  };
  if (w->isChild()) {
    const Window* p = findWindow(w->parent);
    if (p == nullptr) return;
    const RECT client = clientRectOnScreen(*p);
    const RECT part = intersectRects(screenArea, client);
    if (rectEmpty(part)) return;
    const RECT local = offsetRect(part, -client.left, -client.top);
    // The parent's children are left out here because the sibling loop below handles them, and it
    // skips `leaving`, which an invalidation through the parent would also reach.
    invalidateWindow(w->parent, &local, true, Children::None);
  } else {
    // Desktop and frames are painted at once, while client areas are only invalidated and get
    // their WM_PAINT later.
    for (const RECT& bare : desktopLeftBare(screenArea, leaving)) paintDesktop(bare);
    paintNonClientWithin(screenArea, leaving);
  }
  const std::vector<HWND> others = siblingList(*w);
  auto from = others.begin();
  if (uncovered == Uncovered::WindowsBelow) {
    // Siblings after `leaving` in the list are the ones below it. If it is not in the list, the
    // search ends at the end and no sibling is invalidated.
    from = std::find(others.begin(), others.end(), leaving);
    if (from != others.end()) ++from;
  }
  for (auto it = from; it != others.end(); ++it) invalidatePart(*it);
}

HWND windowAwaitingPaint(HWND filter) {
  // With a filter only that very window is tested; its children are not searched.
  if (filter != nullptr) {
    const Window* w = findWindow(filter);
    return w != nullptr && awaitsPaint(*w) ? filter : nullptr;
  }
  for (HWND h : windowsInPaintOrder()) {
    const Window* w = findWindow(h);
    if (w != nullptr && awaitsPaint(*w)) return h;
  }
  return nullptr;
}

void paintNow(HWND hwnd, Children children) {
  const Window* w = findWindow(hwnd);
  if (w == nullptr) return;
  // The message is sent once. Unlike DispatchMessage, this does not drop a region the procedure
  // left, so the queue can still deliver a paint for it.
  if (awaitsPaint(*w)) SendMessage(hwnd, WM_PAINT, 0, 0);
  // The procedure may have destroyed the window, so the old pointer must not be used after the
  // message.
  w = findWindow(hwnd);
  if (w == nullptr || !reachesChildren(*w, children)) return;
  for (HWND ch : std::vector<HWND>(w->children)) paintNow(ch, children);
}

void eraseNow(HWND hwnd, Children children) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return;
  if (w->erasePending && isShown(hwnd)) {
    // Cleared before the message goes out, so that a handler which invalidates with erase sets it
    // again and that request is not lost.
    w->erasePending = false;
    HDC dc = GetDC(hwnd);
    SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if (dc != nullptr) ReleaseDC(hwnd, dc);
  }
  w = findWindow(hwnd);
  if (w == nullptr || !reachesChildren(*w, children)) return;
  for (HWND ch : std::vector<HWND>(w->children)) eraseNow(ch, children);
}

}  // namespace pf::win

using pf::win::Children;
using pf::win::findWindow;
using pf::win::Window;

namespace {
bool targetsEveryWindow(HWND hwnd) { return hwnd == nullptr || hwnd == pf::win::desktopHandle(); }
}  // namespace

// With no window or the desktop as target, the rectangle is ignored and every top-level window is
// invalidated whole, children included.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (targetsEveryWindow(hwnd)) {
    for (HWND t : std::vector<HWND>(pf::win::registry().topLevel))
      pf::win::invalidateWindow(t, nullptr, erase != FALSE, Children::All);
    // Every window at once means the screen was cleared or its colours
    // changed, so the frames are stale as well.
    pf::win::paintEveryNonClient();
    return TRUE;
  }
  if (findWindow(hwnd) == nullptr) return FALSE;
  pf::win::invalidateWindow(hwnd, rect, erase != FALSE, Children::ByStyle);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  if (findWindow(hwnd) == nullptr) return FALSE;
  pf::win::validateWindow(hwnd, rect, Children::None);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return FALSE;
  if (rect != nullptr) *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  // Read before eraseNow, whose message handler may change the update state. The region itself is
  // only reported, not validated.
  const bool pending = w->hasUpdate;
  if (erase && pending) pf::win::eraseNow(hwnd, Children::None);
  return pending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (findWindow(hwnd) == nullptr) return FALSE;
  // Children are painted as well, and the result is TRUE even if nothing was waiting.
  pf::win::paintNow(hwnd, Children::All);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* /*region: the bounding rectangle model has none*/,
                  UINT flags) {
  // A copy of the handles, because painting one target can destroy or reorder others.
  std::vector<HWND> targets;
  if (targetsEveryWindow(hwnd)) {
    targets = pf::win::registry().topLevel;
  } else {
    if (findWindow(hwnd) == nullptr) return FALSE;
    targets.push_back(hwnd);
  }
  // RDW_ALLCHILDREN wins if both child flags are given.
  const Children children = (flags & RDW_ALLCHILDREN) != 0  ? Children::All
                            : (flags & RDW_NOCHILDREN) != 0 ? Children::None
                                                            : Children::ByStyle;
  // The flags are applied in a fixed order: what RDW_INVALIDATE adds, RDW_VALIDATE can take away
  // again, and sending messages comes last so that it sees the final state.
  for (HWND t : targets) {
    if ((flags & RDW_INVALIDATE) != 0) pf::win::invalidateWindow(t, rect, (flags & RDW_ERASE) != 0, children);
    if ((flags & (RDW_INVALIDATE | RDW_FRAME)) == (RDW_INVALIDATE | RDW_FRAME)) pf::win::paintNonClient(t);
    if (Window* w = findWindow(t); w != nullptr && (flags & RDW_INTERNALPAINT) != 0) w->internalPaint = true;
    if ((flags & RDW_VALIDATE) != 0) pf::win::validateWindow(t, rect, children);
    if (Window* w = findWindow(t); w != nullptr) {
      if ((flags & RDW_NOERASE) != 0) w->erasePending = false;
      if ((flags & RDW_NOINTERNALPAINT) != 0) w->internalPaint = false;
    }
    // RDW_UPDATENOW outranks RDW_ERASENOW, as BeginPaint sends any pending erase itself.
    if ((flags & RDW_UPDATENOW) != 0)
      pf::win::paintNow(t, children);
    else if ((flags & RDW_ERASENOW) != 0)
      pf::win::eraseNow(t, children);
  }
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = findWindow(hwnd);
  if (w == nullptr || ps == nullptr) return nullptr;
  // Saved before the flags are cleared below. For a paint caused by internalPaint alone, rcPaint
  // is empty.
  const bool erase = w->erasePending;
  ps->rcPaint = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  w->hasUpdate = false;
  w->erasePending = false;
  w->internalPaint = false;
  HDC dc = GetDC(hwnd);
  ps->hdc = dc;
  // Stays FALSE if no erase was pending. It becomes TRUE when WM_ERASEBKGND returns 0, telling the
  // painter that the background is still to be filled.
  ps->fErase = FALSE;
  // The window is valid before WM_ERASEBKGND goes out, so a handler that
  // invalidates again asks for a new paint.
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (ps == nullptr) return FALSE;
  // The window is not looked up first, so the context is released even if the window was destroyed
  // during the paint.
  if (ps->hdc != nullptr) ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}
