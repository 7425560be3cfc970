/*
 * Holds the one registry of windows and window classes and answers how handles, records and
 * classes belong together. Windows name one another by handle, so walks through the tree look up
 * each record with findWindow and stop where one is gone. That lookup remembers the last record it
 * found; forgetWindow drops this memory before erasing, so records must be removed through it. The
 * registry also counts layout changes, which lets visible rectangles be kept until the count
 * moves.
 */
#include "window/window_records.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace pf::win {

WindowRegistry& registry() {
  // Never destroyed: other libraries may still call in while the process exits.
  static WindowRegistry* instance = new WindowRegistry;
  return *instance;
}

void layoutChanged() { ++registry().layoutGeneration; }

// Lies below the range newHandle starts in. The desktop has no record, so findWindow gives null
// for it and callers test for it separately.
HWND desktopHandle() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10)); }

Window* findWindow(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  WindowRegistry& reg = registry();
  // The pointer stays good while other windows come and go, because the map holds pointers to the
  // records, not the records themselves.
  if (hwnd == reg.lastFound) return reg.lastFoundRecord;
  auto it = reg.windows.find(hwnd);
  if (it == reg.windows.end()) return nullptr;
  reg.lastFound = hwnd;
  reg.lastFoundRecord = it->second.get();
  return reg.lastFoundRecord;
}

// A null handle forgets every window at once.
void forgetWindow(HWND hwnd) {
  WindowRegistry& reg = registry();
  reg.lastFound = nullptr;
  reg.lastFoundRecord = nullptr;
  if (hwnd == nullptr) {
    reg.windows.clear();
  } else {
    reg.windows.erase(hwnd);
  }
}

namespace {
bool isAtom(const char* nameOrAtom) { return reinterpret_cast<std::uintptr_t>(nameOrAtom) < 0x10000; }
}  // namespace

// An exact instance match wins wherever it stands in the list; otherwise the earliest registered
// match of another instance is returned. Names are compared without regard to case.
WindowClass* findClass(const char* nameOrAtom, HINSTANCE instance) {
  if (nameOrAtom == nullptr) return nullptr;
  WindowClass* anyInstance = nullptr;
  for (auto& c : registry().classes) {
    const bool match = isAtom(nameOrAtom)
                           ? c->atom == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(nameOrAtom))
                           : strcasecmp(c->name.c_str(), nameOrAtom) == 0;
    if (!match) continue;
    if (c->instance == instance) return c.get();
    if (anyInstance == nullptr) anyInstance = c.get();
  }
  return anyInstance;
}

std::vector<HWND>& siblingList(const Window& w) {
  if (w.parent != nullptr) {
    if (Window* p = findWindow(w.parent)) return p->children;
  }
  return registry().topLevel;
}

// A top-level window is its own answer; an unknown handle or a broken parent chain gives null.
HWND topLevelAncestor(HWND hwnd) {
  Window* w = findWindow(hwnd);
  while (w != nullptr && w->parent != nullptr) {
    hwnd = w->parent;
    w = findWindow(hwnd);
  }
  return w == nullptr ? nullptr : hwnd;
}

// A window is not its own descendant, which is why SetParent tests for that case separately.
bool isDescendant(HWND ancestor, HWND hwnd) {
  Window* w = findWindow(hwnd);
  while (w != nullptr && w->parent != nullptr) {
    if (w->parent == ancestor) return true;
    w = findWindow(w->parent);
  }
  return false;
}

namespace {
// Puts each window before its children: A with children B and C, followed by D, gives A, B, C, D.
void collect(const std::vector<HWND>& level, std::vector<HWND>& out) {
  for (HWND h : level) {
    out.push_back(h);
    if (Window* w = findWindow(h)) collect(w->children, out);
  }
}
}  // namespace

std::vector<HWND> windowsInPaintOrder() {
  std::vector<HWND> out;
  collect(registry().topLevel, out);
  return out;
}

std::vector<HWND> descendantsOf(HWND hwnd) {
  std::vector<HWND> out;
  if (Window* w = findWindow(hwnd)) collect(w->children, out);
  return out;
}

// One hidden ancestor hides the whole branch, and a chain that breaks before a top-level window
// counts as hidden.
bool isShown(HWND hwnd) {
  if (hwnd == desktopHandle()) return true;
  const Window* w = findWindow(hwnd);
  while (w != nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    if (w->parent == nullptr) return true;
    w = findWindow(w->parent);
  }
  return false;
}

}  // namespace pf::win

namespace pf::win {

// The whole value must fit: with 16 extra bytes and an 8-byte LONG_PTR, index 8 passes and 9
// fails, as 9 + 8 is 17. The copy allows offsets that are not aligned.
bool readExtraBytes(const std::vector<unsigned char>& extra, int index, LONG_PTR* value) {
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > extra.size()) return false;
  std::memcpy(value, extra.data() + index, sizeof(LONG_PTR));
  return true;
}

bool writeExtraBytes(std::vector<unsigned char>& extra, int index, LONG_PTR value) {
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > extra.size()) return false;
  std::memcpy(extra.data() + index, &value, sizeof(LONG_PTR));
  return true;
}

}  // namespace pf::win
