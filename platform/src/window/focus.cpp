/*
 * Keeps the focus, active, foreground and capture windows in one shared state and sends the
 * messages that go with a change. Focusing a window first activates its top-level ancestor, and
 * activation can move the focus in turn through WM_ACTIVATE. Handlers run in the middle of these
 * calls and may call back in, so the state is written before a message goes out and checked again
 * before the next one.
 */
#include "window/focus.h"

#include "platform/messages.h"
#include "window/window_records.h"

namespace pf::win {

namespace {
struct FocusState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND foreground = nullptr;
  HWND capture = nullptr;
};

FocusState& focusState() {
  static FocusState* state = new FocusState;
  return *state;
}

bool withinWindow(HWND ancestor, HWND hwnd) { return hwnd != nullptr && (hwnd == ancestor || isDescendant(ancestor, hwnd)); }

HWND frontmostShownTopLevel(HWND except) {
  for (HWND t : registry().topLevel) {
    const Window* w = findWindow(t);
    if (t != except && w != nullptr && !w->destroying && isShown(t)) return t;
  }
  return nullptr;
}
}  // namespace

void releaseFocusAndActivation(HWND hwnd) {
  FocusState& s = focusState();
  // Capture is dropped first and without a message, so the handlers called below no longer see it.
  if (withinWindow(hwnd, s.capture)) s.capture = nullptr;
  if (withinWindow(hwnd, s.focus)) SetFocus(nullptr);
  if (s.foreground == hwnd) s.foreground = nullptr;
  if (s.active == hwnd) {
    const HWND next = frontmostShownTopLevel(hwnd);
    // Cleared before the message, so that a handler which activates some window itself is noticed
    // below and its choice stands.
    s.active = nullptr;
    SendMessage(hwnd, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next));
    if (next != nullptr && s.active == nullptr) activateTopLevel(next);
  }
}

// The foreground is set separately because SetActiveWindow returns early when the window is
// already active.
void activateTopLevel(HWND hwnd) {
  focusState().foreground = hwnd;
  SetActiveWindow(hwnd);
}

void resetFocusState() { focusState() = FocusState{}; }

}  // namespace pf::win

using pf::win::findWindow;

HWND SetFocus(HWND hwnd) {
  auto& s = pf::win::focusState();
  const HWND previous = s.focus;
  if (hwnd == nullptr) {
    s.focus = nullptr;
    if (previous != nullptr) SendMessage(previous, WM_KILLFOCUS, 0, 0);
    return previous;
  }
  if (findWindow(hwnd) == nullptr) return nullptr;
  if (hwnd == previous) return previous;
  const HWND top = pf::win::topLevelAncestor(hwnd);
  if (top != s.active) pf::win::activateTopLevel(top);
  // Activation may have moved the focus already; the loser is whoever has it now.
  const HWND losing = s.focus;
  s.focus = hwnd;
  if (losing != nullptr && losing != hwnd) SendMessage(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // A WM_KILLFOCUS handler may have moved the focus elsewhere; this window is then not told that
  // it gained it.
  if (s.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return previous;
}

HWND GetFocus() { return pf::win::focusState().focus; }

HWND SetActiveWindow(HWND hwnd) {
  auto& s = pf::win::focusState();
  const HWND previous = s.active;
  const HWND top = pf::win::topLevelAncestor(hwnd);
  if (top == nullptr || top == previous) return previous;
  // Set before WM_ACTIVATE goes out, so a SetFocus from its handler finds the window already
  // active and does not activate it again.
  s.active = top;
  if (previous != nullptr) SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
  if (s.active == top) SendMessage(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  return previous;
}

HWND GetActiveWindow() { return pf::win::focusState().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  const HWND top = pf::win::topLevelAncestor(hwnd);
  if (top == nullptr) return FALSE;
  pf::win::activateTopLevel(top);
  return TRUE;
}

HWND GetForegroundWindow() { return pf::win::focusState().foreground; }

HWND SetCapture(HWND hwnd) {
  auto& s = pf::win::focusState();
  const HWND previous = s.capture;
  // An unknown handle leaves the present capture in place; ReleaseCapture is the way to end it.
  if (findWindow(hwnd) != nullptr) s.capture = hwnd;
  return previous;
}

BOOL ReleaseCapture() {
  pf::win::focusState().capture = nullptr;
  return TRUE;
}

HWND GetCapture() { return pf::win::focusState().capture; }
