// Input as a user would give it, turned into the messages the platform
// posts: mouse input to the window under the pointer (or the capture
// window), keys and characters to the focus window.
#include <algorithm>
#include <cstring>

#include "internal/layers.h"

#include "platform/automation.h"
#include "window/focus.h"
#include "window/input_state.h"
#include "window/window_geometry.h"

namespace {
using pf::win::findWindow;

struct PointerState {
  POINT position{0, 0};
  bool left = false;
  bool right = false;
};

PointerState& pointer() {
  static PointerState* state = new PointerState;
  return *state;
}

WPARAM buttonFlags() { return (pointer().left ? MK_LBUTTON : 0) | (pointer().right ? MK_RBUTTON : 0); }

// The pointer cannot leave the screen (once there is one).
POINT onScreen(int x, int y) {
  const RECT screen = pf::win::screenRect();
  if (!pf::rectEmpty(screen)) {
    x = std::clamp(x, static_cast<int>(screen.left), static_cast<int>(screen.right) - 1);
    y = std::clamp(y, static_cast<int>(screen.top), static_cast<int>(screen.bottom) - 1);
  }
  return POINT{x, y};
}

// Without capture only the client area takes mouse messages; the caption and
// menu bar have no input of their own here.
HWND mouseTarget(POINT screen) {
  if (HWND capture = GetCapture()) return capture;
  HWND target = WindowFromPoint(screen);
  const pf::win::Window* w = findWindow(target);
  if (w == nullptr || !pf::pointInRect(pf::win::clientRectOnScreen(*w), screen.x, screen.y)) return nullptr;
  return target;
}

void postMouse(HWND target, UINT message, POINT screen) {
  POINT local = screen;
  ScreenToClient(target, &local);
  PostMessage(target, message, buttonFlags(), pf::win::packPoint(local.x, local.y));
}

HWND keyboardTarget() {
  if (HWND focus = GetFocus()) return focus;
  return GetActiveWindow();
}

// Scan codes of a US keyboard, for the key data of characters and keys.
UINT scanCode(char c) {
  static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static const UINT rowStart[] = {0x02, 0x10, 0x1E, 0x2B};
  static const char shifted[] = "!@#$%^&*()_+{}:\"~|<>?";
  static const char unshifted[] = "1234567890-=[];'`\\,./";
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (const char* s = c != '\0' ? std::strchr(shifted, c) : nullptr) c = unshifted[s - shifted];
  switch (c) {
    case ' ': return 0x39;
    case '\r':
    case '\n': return 0x1C;
    case '\b': return 0x0E;
    case '\t': return 0x0F;
    case 0x1B: return 0x01;
    default: break;
  }
  for (int row = 0; row < 4; ++row) {
    if (const char* at = c != '\0' ? std::strchr(rows[row], c) : nullptr)
      return rowStart[row] + static_cast<UINT>(at - rows[row]);
  }
  return 0;
}

LPARAM keyData(UINT scan) { return static_cast<LPARAM>(1u | (scan << 16)); }
}  // namespace

void pfInjectMouseMove(int x, int y) {
  const POINT screen = onScreen(x, y);
  pointer().position = screen;
  const HWND target = mouseTarget(screen);
  if (target == nullptr) return;
  SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  if (findWindow(target) != nullptr) postMouse(target, WM_MOUSEMOVE, screen);
}

void pfInjectMouseButton(bool leftButton, bool down, int x, int y) {
  const POINT screen = onScreen(x, y);
  const POINT current = pointer().position;
  if (current.x != screen.x || current.y != screen.y) pfInjectMouseMove(screen.x, screen.y);
  (leftButton ? pointer().left : pointer().right) = down;
  const HWND target = mouseTarget(screen);
  if (target == nullptr) return;
  if (down) {
    const HWND top = pf::win::topLevelAncestor(target);
    if (top != nullptr && top != GetActiveWindow()) pf::win::activateTopLevel(top);
    if (findWindow(target) == nullptr) return;
  }
  const UINT message = leftButton ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
  postMouse(target, message, screen);
}

void pfInjectChar(char c) {
  if (HWND target = keyboardTarget())
    PostMessage(target, WM_CHAR, static_cast<unsigned char>(c), keyData(scanCode(c)));
}

void pfInjectKey(UINT virtualKey) {
  const HWND target = keyboardTarget();
  if (target == nullptr) return;
  UINT scan = 0;
  if (virtualKey == VK_RETURN) scan = 0x1C;
  else if (virtualKey == VK_ESCAPE) scan = 0x01;
  else if (virtualKey < 0x80) scan = scanCode(static_cast<char>(virtualKey));
  PostMessage(target, WM_KEYDOWN, virtualKey, keyData(scan));
  // Key-up data: previous state down, transition up.
  PostMessage(target, WM_KEYUP, virtualKey, keyData(scan) | static_cast<LPARAM>(0xC0000000u));
}

namespace {
// The virtual key of the key that types c; 0 for characters without one.
UINT virtualKeyOf(char c) {
  switch (c) {
    case '\b': return VK_BACK;
    case '\t': return VK_TAB;
    case '\r':
    case '\n': return VK_RETURN;
    case 0x1B: return VK_ESCAPE;
    case ' ': return VK_SPACE;
    default: break;
  }
  if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<UINT>(c);
  return 0;
}
}  // namespace

void pfInjectKeystroke(char c) {
  const HWND target = keyboardTarget();
  if (target == nullptr) return;
  const UINT key = virtualKeyOf(c);
  const LPARAM data = keyData(scanCode(c));
  if (key != 0) PostMessage(target, WM_KEYDOWN, key, data);
  PostMessage(target, WM_CHAR, static_cast<unsigned char>(c), data);
  if (key != 0) PostMessage(target, WM_KEYUP, key, data | static_cast<LPARAM>(0xC0000000u));
}

namespace pf::win {
void resetInputState() { pointer() = PointerState{}; }
}  // namespace pf::win

namespace pf {
POINT pointerPosition() { return pointer().position; }
}  // namespace pf
