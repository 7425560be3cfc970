// Window texts, window data (including the procedure that subclassing
// replaces) and the window tree as the platform's calls show it.
#include <algorithm>
#include <cstring>

#include "internal/layers.h"
#include "window/painting.h"
#include "window/window_geometry.h"
#include "window/z_order.h"

using pf::win::findWindow;
using pf::win::Window;

// The desktop handle counts as a window although it has no record.
BOOL IsWindow(HWND hwnd) { return pf::windowIsLive(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
  const Window* w = findWindow(hwnd);
  if (w == nullptr) return nullptr;
  if (w->isChild()) return w->parent;
  // A pop-up's parent is its owner; other top-level windows have none.
  return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

// Returns the previous parent, with the desktop standing for none; null means the call was
// refused.
HWND SetParent(HWND child, HWND newParent) {
  using namespace pf::win;
  Window* w = findWindow(child);
  if (w == nullptr) return nullptr;
  if (newParent == desktopHandle()) newParent = nullptr;
  // A window placed under itself or its own descendant would close a loop in the parent chain, and
  // walks such as topLevelAncestor would not end.
  if (newParent != nullptr && (findWindow(newParent) == nullptr || newParent == child || isDescendant(child, newParent)))
    return nullptr;
  const HWND previous = w->parent != nullptr ? w->parent : desktopHandle();
  // Must come before the parent changes: w->rect is relative to the parent's client area, so
  // afterwards the same numbers name another place on the screen.
  if (isShown(child)) exposeScreenArea(child, windowRectOnScreen(*w), Uncovered::AnyWindow);
  // siblingList picks the list by w->parent, so the window leaves its old list while that field
  // still names the old parent, and enters the new one after the change.
  removeFromZOrder(*w);
  w->parent = newParent;
  if (newParent != nullptr) w->owner = nullptr;
  insertInZOrder(*w);
  if (isShown(child)) invalidateWindow(child, nullptr, true, Children::All);
  return previous;
}

BOOL IsChild(HWND parent, HWND child) { return pf::win::isDescendant(parent, child) ? TRUE : FALSE; }

// Sibling lists run from the front window to the rearmost, so GW_HWNDNEXT goes one step back in
// depth and GW_HWNDPREV one step forward. The desktop answers GW_CHILD alone, with the frontmost
// top-level window.
HWND GetWindow(HWND hwnd, UINT relation) {
  using namespace pf::win;
  if (hwnd == desktopHandle()) {
    const auto& top = registry().topLevel;
    return relation == GW_CHILD && !top.empty() ? top.front() : nullptr;
  }
  const Window* w = findWindow(hwnd);
  if (w == nullptr) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const auto& list = siblingList(*w);
  const auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

// Goes through WM_SETTEXT rather than writing the record, so the window's own procedure decides
// what happens to the text. A null text is sent as an empty one.
BOOL SetWindowText(HWND hwnd, const char* text) {
  if (findWindow(hwnd) == nullptr) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  // Emptied first, so the caller finds a terminated string even if the window is gone or its
  // procedure writes nothing.
  buffer[0] = '\0';
  if (findWindow(hwnd) == nullptr) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (findWindow(hwnd) == nullptr) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Indexes without a case are byte offsets into the window's extra bytes, and 0 is returned when
// the value would not fit there.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  const Window* w = findWindow(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: {
      LONG_PTR value = 0;
      return pf::win::readExtraBytes(w->extra, index, &value) ? value : 0;
    }
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return 0;
  // Read before the switch overwrites it. A result of 0 can also mean that the window or index was
  // refused.
  const LONG_PTR previous = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A window without a procedure could not take a single message.
      if (value == 0) return 0;
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
      // This index sets the owner, which a child does not have; a child changes its parent through
      // SetParent.
      if (w->isChild()) return 0;
      // Owners are top-level windows: given a control inside a dialog, the dialog's topmost
      // ancestor becomes the owner. A null or unknown handle clears it.
      w->owner = pf::win::topLevelAncestor(reinterpret_cast<HWND>(value));
      break;
    case GWLP_ID: w->id = value; break;
    case GWL_STYLE:
      w->style = static_cast<DWORD>(value);
      // WS_VISIBLE, WS_CAPTION and the clipping styles feed the rectangles that visibleScreenRects
      // keeps, and a new generation makes it work them out again.
      pf::win::layoutChanged();
      break;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      // WS_EX_TRANSPARENT decides whether this window cuts pixels away from others, so those kept
      // rectangles are outdated here as well.
      pf::win::layoutChanged();
      break;
    case GWLP_USERDATA: w->userData = value; break;
    default:
      if (!pf::win::writeExtraBytes(w->extra, index, value)) return 0;
  }
  return previous;
}

// Calls the given procedure directly instead of the window's current one. A subclass procedure can
// thus pass a message to the one it replaced without calling itself again.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc == nullptr ? 0 : proc(hwnd, message, wParam, lParam);
}
