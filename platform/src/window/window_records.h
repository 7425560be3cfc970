#pragma once
// The window layer's records: window classes, windows and the window tree.
// Handles are serial numbers, never addresses, so a handle of a destroyed
// window stays invalid for good instead of naming a later window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/messages.h"
#include "platform/window.h"

namespace pf::win {

struct WindowClass {
  std::string name;
  WORD atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HCURSOR icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  const char* menuName = nullptr;  // kept as given, like the platform does
  std::vector<unsigned char> extra;
  int windowExtraBytes = 0;
  int liveWindows = 0;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // front to back
  RECT rect{};  // parent client coordinates; screen coordinates when top-level
  std::string text;
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;
  HMENU menu = nullptr;
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;
  // The update region, kept as its bounding rectangle in client coordinates.
  bool hasUpdate = false;
  RECT update{};
  bool erasePending = false;
  bool internalPaint = false;
  std::uint64_t invalidations = 0;
  bool destroying = false;
  // The screen pixels it may draw on, client area and whole window, as
  // visibleScreenRects last worked them out, with the layout generation and
  // screen they hold for.
  struct VisibleRects {
    std::uint64_t generation = 0;
    RECT screen{};
    std::vector<RECT> rects;
  };
  VisibleRects visible[2];

  bool isChild() const { return parent != nullptr; }
};

struct WindowRegistry {
  std::vector<std::unique_ptr<WindowClass>> classes;
  WORD nextAtom = 0xC000;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  // The window found last: most calls come in runs on one window. Whatever
  // takes a record out of `windows` forgets it here too (forgetWindow).
  HWND lastFound = nullptr;
  Window* lastFoundRecord = nullptr;
  std::vector<HWND> topLevel;  // front to back
  std::uintptr_t nextSerial = 1;
  // Changes whenever anything that decides where windows lie on the screen
  // or what they clip changes, so that what was worked out from the tree
  // stays valid while it does not.
  std::uint64_t layoutGeneration = 1;
  Window::VisibleRects desktopVisible;
};

WindowRegistry& registry();
HWND desktopHandle();
// Every change of a window's rectangle, visibility, styles, menu bar, parent
// or place in the z-order, and every window that comes or goes, says so.
void layoutChanged();

// Null for dead handles (and for the desktop, which has no record).
Window* findWindow(HWND hwnd);
// Takes a record out of the registry (all of them when `hwnd` is null).
void forgetWindow(HWND hwnd);
WindowClass* findClass(const char* nameOrAtom, HINSTANCE instance);

// The z-ordered list a window sits in: its parent's children or the top level.
std::vector<HWND>& siblingList(const Window& w);
HWND topLevelAncestor(HWND hwnd);
bool isDescendant(HWND ancestor, HWND hwnd);
// Parents before children, each level front to back. The visit may not change
// the tree; the handles are collected first.
std::vector<HWND> windowsInPaintOrder();
std::vector<HWND> descendantsOf(HWND hwnd);
// WS_VISIBLE on the window and on every ancestor.
bool isShown(HWND hwnd);

}  // namespace pf::win

namespace pf::win {
// Extra bytes of classes and windows hold LONG_PTR values at byte offsets.
bool readExtraBytes(const std::vector<unsigned char>& extra, int index, LONG_PTR* value);
bool writeExtraBytes(std::vector<unsigned char>& extra, int index, LONG_PTR value);
}  // namespace pf::win
