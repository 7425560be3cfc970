// Creating and destroying windows. Destruction runs as on the platform:
// owned windows go first; the window is hidden, then gets WM_DESTROY; its
// children are destroyed (each with WM_DESTROY, its own children, then
// WM_NCDESTROY); the window gets WM_NCDESTROY last.
#include <vector>

#include "internal/layers.h"
#include "window/focus.h"
#include "window/message_queue.h"
#include "window/painting.h"
#include "window/timers.h"
#include "window/window_geometry.h"
#include "window/window_visibility.h"
#include "window/z_order.h"

namespace pf::win {

namespace {
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The shift leaves steps of 16 between handles: serial 1 gives 0x1010 and serial 2 gives 0x1020.
HWND newHandle() {
  // Serial numbers, spaced so no handle meets the desktop or the HWND_* values.
  return reinterpret_cast<HWND>(0x1000 + (registry().nextSerial++ << 4));
}

// Declared early because destroyChildren and destroyChildTree call each other.
void destroyChildren(HWND hwnd);

// The last step for a window whose children are gone. The record is looked up again after
// WM_NCDESTROY and after the notifications, since the pointer would dangle if one of them removed
// it. Leaving the z-order and lowering the class's count both need the record, so forgetWindow
// comes last.
void finishDestruction(HWND hwnd) {
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  Window* w = findWindow(hwnd);
  if (w == nullptr) return;
  killTimersOf(hwnd);
  dropMessagesFor(hwnd);
  windowDestroyed(hwnd);
  dialogWindowDestroyed(hwnd);
  w = findWindow(hwnd);
  if (w == nullptr) return;
  removeFromZOrder(*w);
  --w->windowClass->liveWindows;
  forgetWindow(hwnd);
}

void destroyChildTree(HWND hwnd) {
  Window* w = findWindow(hwnd);
  if (w == nullptr || w->destroying) return;
  // Set before WM_DESTROY goes out, so a handler that calls DestroyWindow on this window gets
  // FALSE instead of starting a second destruction.
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  destroyChildren(hwnd);
  finishDestruction(hwnd);
}

void destroyChildren(HWND hwnd) {
  // A child made during WM_DESTROY is destroyed too; one that is already on
  // its way out is left to the call that started it.
  for (;;) {
    // Each round looks up the parent and scans from the front again, because the handlers run by
    // destroyChildTree may change the list. The loop moves on since a chosen child is marked as
    // destroying and is not picked twice.
    const Window* w = findWindow(hwnd);
    if (w == nullptr) return;
    HWND next = nullptr;
    for (HWND c : w->children) {
      const Window* cw = findWindow(c);
      if (cw != nullptr && !cw->destroying) {
        next = c;
        break;
      }
    }
    if (next == nullptr) return;
    destroyChildTree(next);
  }
}
}  // namespace

}  // namespace pf::win

using pf::win::findWindow;
using pf::win::Window;

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* lpParam) {
  using namespace pf::win;
  WindowClass* cls = findClass(className, instance);
  if (cls == nullptr) return nullptr;
  if (parent == desktopHandle()) parent = nullptr;
  if (parent != nullptr && findWindow(parent) == nullptr) return nullptr;
  // With WS_CHILD the given window becomes the parent; without it, that window's topmost ancestor
  // becomes the owner. WS_CHILD without a parent is refused.
  const bool child = (style & WS_CHILD) != 0 && parent != nullptr;
  if ((style & WS_CHILD) != 0 && parent == nullptr) return nullptr;
  // A default x sets y as well, whatever the caller gave; the same holds for width and height
  // below.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : kDefaultWidth;
    height = child ? 0 : kDefaultHeight;
  }

  auto record = std::make_unique<Window>();
  Window& w = *record;
  w.handle = newHandle();
  w.windowClass = cls;
  w.proc = cls->proc;
  // The window starts hidden even if WS_VISIBLE was asked for; showWindow makes it visible after
  // the creation messages.
  w.style = style & ~WS_VISIBLE;
  w.exStyle = exStyle;
  w.parent = child ? parent : nullptr;
  w.owner = child ? nullptr : topLevelAncestor(parent);
  const LONG left = clampCoordinate(x);
  const LONG top = clampCoordinate(y);
  w.rect = RECT{left, top, left + clampCoordinate(width < 0 ? 0 : width),
                top + clampCoordinate(height < 0 ? 0 : height)};
  w.text = windowName != nullptr ? windowName : "";
  w.instance = instance;
  // The menu argument has two meanings: a child's identifier, or a top-level window's menu.
  if (child)
    w.id = reinterpret_cast<LONG_PTR>(menu);
  else
    w.menu = menu;
  w.extra.assign(static_cast<std::size_t>(cls->windowExtraBytes), 0);
  const HWND hwnd = w.handle;
  ++cls->liveWindows;
  // Registered before the first message, so that calls made by the procedure can find the window
  // by its handle. The move hands over the pointer, not the record, so w still refers to the same
  // object.
  registry().windows.emplace(hwnd, std::move(record));
  insertInZOrder(*findWindow(hwnd));

  // Carries the caller's style, WS_VISIBLE included, and the position and size before clamping.
  CREATESTRUCT cs{lpParam, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                  windowName, className, exStyle};
  // A 0 from WM_NCCREATE or a -1 from WM_CREATE stops the creation, and after the first refusal
  // WM_CREATE is not sent.
  if (SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0 ||
      SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The procedure may have destroyed the window while handling either message.
  const Window* created = findWindow(hwnd);
  if (created == nullptr) return nullptr;
  // Worked out before WM_SIZE is sent, because its handler may destroy the window and leave
  // created dangling.
  const POINT origin = clientOriginInParent(*created);
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, packPoint(clientWidth(*created), clientHeight(*created)));
  SendMessage(hwnd, WM_MOVE, 0, packPoint(origin.x, origin.y));
  if ((style & WS_VISIBLE) != 0) showWindow(hwnd, true, true, true);
  return findWindow(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  using namespace pf::win;
  Window* w = findWindow(hwnd);
  if (w == nullptr || w->destroying) return FALSE;
  w->destroying = true;
  if (!w->isChild()) {
    // Walks a copy, since each DestroyWindow takes its window out of the real list.
    for (HWND t : std::vector<HWND>(registry().topLevel)) {
      const Window* owned = findWindow(t);
      if (owned != nullptr && owned->owner == hwnd) DestroyWindow(t);
    }
  }
  w = findWindow(hwnd);
  if (w == nullptr) return TRUE;
  if ((w->style & WS_VISIBLE) != 0) {
    // Both values are taken while the window still counts as visible; once WS_VISIBLE is cleared,
    // isShown would say false and the uncovered area would not be repainted.
    const bool onScreen = isShown(hwnd);
    const RECT area = windowRectOnScreen(*w);
    w->style &= ~WS_VISIBLE;
    layoutChanged();
    if (onScreen) exposeScreenArea(hwnd, area, Uncovered::WindowsBelow);
  }
  releaseFocusAndActivation(hwnd);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  destroyChildren(hwnd);
  finishDestruction(hwnd);
  return TRUE;
}
