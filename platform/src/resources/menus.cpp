// Menus and their items; a window's menu bar is kept by the window layer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "internal/layers.h"
#include "platform/menu.h"
#include "resources/layer_reset.h"

namespace {

// Keeps menus in one process-wide table keyed by handle and implements the menu calls on top of
// it. Items refer to submenus by handle rather than by pointer, so each use looks the handle up
// again and a destroyed submenu simply stops being found. Appending to or destroying a menu tells
// the window layer through menuBarChanged, which is also where a window's menu handle is stored.
// Searches and destruction walk the submenu tree recursively, limited by kMaxDepth.
struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  HMENU popup = nullptr;
  std::string text;
};

struct Menu {
  bool isPopup = false;
  std::vector<MenuItem> items;
};

// A cap on items per menu and on submenu nesting keeps a runaway caller (or a
// menu made its own submenu) from growing without bound.
constexpr std::size_t kMaxItems = 4096;
constexpr int kMaxDepth = 32;

struct MenuState {
  // Handles are serial numbers, so a destroyed menu's handle never names a
  // later one.
  std::unordered_map<HMENU, Menu> menus;
  // Starts at 1 so that no handle is null, and clearMenus leaves it alone so that handles from
  // before a reset stay unknown afterwards.
  std::uintptr_t nextSerial = 1;
};

MenuState& state() {
  static MenuState* instance = new MenuState;
  pf::res::ensureResetHook();
  return *instance;
}

// The pointer stays good while other menus are added, since unordered_map does not move its
// elements, but not past the erasure of this menu.
Menu* findMenu(HMENU menu) {
  auto& menus = state().menus;
  auto it = menus.find(menu);
  return it == menus.end() ? nullptr : &it->second;
}

HMENU newMenu(bool isPopup) {
  MenuState& s = state();
  // Serial 1 gives handle 0x10, serial 2 gives 0x20.
  HMENU handle = reinterpret_cast<HMENU>(s.nextSerial++ << 4);
  s.menus[handle].isPopup = isPopup;
  return handle;
}

// Depth first in item order, so the first match wins when an id occurs twice. Items that open a
// submenu are searched through but never match themselves.
const MenuItem* findByCommand(HMENU menu, UINT id, int depth) {
  const Menu* m = findMenu(menu);
  if (m == nullptr || depth > kMaxDepth) return nullptr;
  for (const MenuItem& item : m->items) {
    if ((item.flags & MF_POPUP) != 0) {
      if (const MenuItem* inner = findByCommand(item.popup, id, depth + 1)) return inner;
    } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

bool reaches(HMENU from, HMENU target, int depth) {
  if (from == target) return true;
  const Menu* m = findMenu(from);
  if (m == nullptr || depth > kMaxDepth) return false;
  return std::any_of(m->items.begin(), m->items.end(), [&](const MenuItem& item) {
    return (item.flags & MF_POPUP) != 0 && reaches(item.popup, target, depth + 1);
  });
}

// The submenu handles are copied out first because erasing the menu destroys its items. Erasing
// before descending means a submenu met a second time is no longer found, which ends that branch.
void destroyTree(HMENU menu, int depth) {
  Menu* m = findMenu(menu);
  if (m == nullptr || depth > kMaxDepth) return;
  std::vector<HMENU> popups;
  for (const MenuItem& item : m->items) {
    if ((item.flags & MF_POPUP) != 0) popups.push_back(item.popup);
  }
  state().menus.erase(menu);
  for (HMENU popup : popups) destroyTree(popup, depth + 1);
}

}  // namespace

namespace pf::res {
void clearMenus() { state().menus.clear(); }
}  // namespace pf::res

HMENU CreateMenu() { return newMenu(false); }

HMENU CreatePopupMenu() { return newMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  if (findMenu(menu) == nullptr) return FALSE;
  // Submenus go with the menu that holds them, as the platform does.
  destroyTree(menu, 0);
  pf::menuBarChanged(menu);
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text) {
  Menu* m = findMenu(menu);
  if (m == nullptr || m->items.size() >= kMaxItems) return FALSE;
  MenuItem item;
  item.flags = flags;
  if ((flags & MF_POPUP) != 0) {
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
    // A menu may not hold itself, directly or through its submenus.
    if (findMenu(item.popup) == nullptr || reaches(item.popup, menu, 0)) return FALSE;
  } else {
    item.id = idOrPopup;
  }
  // A separator's text is dropped, and a null text leaves the item's text empty.
  if ((flags & MF_SEPARATOR) == 0 && text != nullptr) item.text = text;
  m->items.push_back(std::move(item));
  pf::menuBarChanged(menu);
  return TRUE;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  // Null skips the lookup and is passed on as "no menu"; any other handle must name an existing
  // menu.
  if (menu != nullptr && findMenu(menu) == nullptr) return FALSE;
  return pf::setWindowMenu(hwnd, menu) ? TRUE : FALSE;
}

HMENU GetMenu(HWND hwnd) {
  HMENU menu = pf::windowMenu(hwnd);
  // The window layer may still hold the handle of a menu destroyed since, which is reported as
  // null.
  return findMenu(menu) != nullptr ? menu : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  const Menu* m = findMenu(menu);
  // -1 marks an unknown menu, distinct from 0 for an empty one.
  return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

HMENU GetSubMenu(HMENU menu, int position) {
  const Menu* m = findMenu(menu);
  if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
  const MenuItem& item = m->items[static_cast<std::size_t>(position)];
  // The submenu may have been destroyed on its own while this item still names it.
  return (item.flags & MF_POPUP) != 0 && findMenu(item.popup) != nullptr ? item.popup : nullptr;
}

UINT GetMenuItemID(HMENU menu, int position) {
  const Menu* m = findMenu(menu);
  if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return ~0u;
  const MenuItem& item = m->items[static_cast<std::size_t>(position)];
  return (item.flags & MF_POPUP) != 0 ? ~0u : static_cast<UINT>(item.id);
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int bufferSize, UINT flags) {
  if (buffer != nullptr && bufferSize > 0) buffer[0] = '\0';
  const MenuItem* found = nullptr;
  if ((flags & MF_BYPOSITION) != 0) {
    const Menu* m = findMenu(menu);
    if (m != nullptr && item < m->items.size()) found = &m->items[item];
  } else {
    found = findByCommand(menu, item, 0);
  }
  if (found == nullptr) return 0;
  // Without a buffer the caller asks how long the text is.
  if (buffer == nullptr || bufferSize <= 0) return static_cast<int>(found->text.size());
  // One byte is kept for the terminator: "Options" with a bufferSize of 5 gives "Opti" and returns
  // 4.
  const std::size_t copied = std::min(found->text.size(), static_cast<std::size_t>(bufferSize) - 1);
  std::memcpy(buffer, found->text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}
