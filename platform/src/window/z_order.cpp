/*
 * Keeps a window's sibling list ordered front to back, with topmost windows ahead of the others.
 * Inserting or moving first places the handle as asked, then a stable partition restores that rule
 * without disturbing the order within either group. Changes are announced through layoutChanged,
 * so that results worked out from the old order are not reused.
 */
#include "window/z_order.h"

#include <algorithm>

namespace pf::win {

namespace {
bool isTopmost(HWND h) {
  const Window* w = findWindow(h);
  return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
}

void keepTopmostInFront(std::vector<HWND>& list) { std::stable_partition(list.begin(), list.end(), isTopmost); }
}  // namespace

void insertInZOrder(Window& w) {
  layoutChanged();
  auto& list = siblingList(w);
  list.insert(list.begin(), w.handle);
  keepTopmostInFront(list);
}

void removeFromZOrder(const Window& w) {
  layoutChanged();
  auto& list = siblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

bool moveInZOrder(Window& w, HWND insertAfter) {
  if (insertAfter == HWND_NOTOPMOST && (w.exStyle & WS_EX_TOPMOST) == 0) return false;
  auto& list = siblingList(w);
  const std::vector<HWND> before = list;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  if (insertAfter == HWND_TOPMOST) {
    w.exStyle |= WS_EX_TOPMOST;
    list.insert(list.begin(), w.handle);
  } else if (insertAfter == HWND_NOTOPMOST) {
    w.exStyle &= ~WS_EX_TOPMOST;
    list.insert(list.begin(), w.handle);
  } else if (insertAfter == HWND_BOTTOM) {
    // The bottom of the order is no place for a topmost window.
    w.exStyle &= ~WS_EX_TOPMOST;
    list.push_back(w.handle);
  } else if (insertAfter == HWND_TOP) {
    list.insert(list.begin(), w.handle);
  } else {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    // An insertAfter that is not a sibling puts the window in front. Moving C behind A in A, B, C
    // gives A, C, B.
    list.insert(it == list.end() ? list.begin() : it + 1, w.handle);
  }
  keepTopmostInFront(list);
  // The topmost flag may have changed even where the order did not.
  layoutChanged();
  // Compared after the partition, so a move that the topmost rule undoes returns false.
  return list != before;
}

}  // namespace pf::win
