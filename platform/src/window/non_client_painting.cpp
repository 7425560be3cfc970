// Painting the caption bar and the menu bar of top-level windows. The frame
// is painted at once whenever it is uncovered or changes, through a window
// device context, so it is clipped like any other drawing of the window.
#include "window/non_client_painting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "internal/layers.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "window/window_geometry.h"

namespace pf::win {

namespace {
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 13;
constexpr int kCaptionTextLeft = 4;
// Blank space on each side of a menu bar item's text.
constexpr int kMenuItemPadding = 8;
constexpr COLORREF kCaptionTextColor = RGB(255, 255, 255);

// "&x" shows "x" and makes it the item's mnemonic; "&&" shows a single "&".
struct MenuLabel {
  std::string text;
  int mnemonic = -1;  // index into text, -1 for none
};

MenuLabel menuLabel(const std::string& itemText) {
  MenuLabel label;
  for (std::size_t i = 0; i < itemText.size(); ++i) {
    if (itemText[i] == '&' && i + 1 < itemText.size()) {
      ++i;
      if (itemText[i] != '&' && label.mnemonic < 0) label.mnemonic = static_cast<int>(label.text.size());
    }
    label.text.push_back(itemText[i]);
  }
  return label;
}

std::string menuItemText(HMENU menu, int position) {
  const auto item = static_cast<UINT>(position);
  const int length = GetMenuString(menu, item, nullptr, 0, MF_BYPOSITION);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetMenuString(menu, item, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

void fill(HDC dc, const RECT& r, int colorIndex) {
  if (!rectEmpty(r)) FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

void drawText(HDC dc, int x, int y, const std::string& text, COLORREF color) {
  if (text.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

int textTopIn(int barTop, int barHeight) { return barTop + std::max(0, (barHeight - kCellHeight) / 2); }

void paintCaption(HDC dc, const std::string& text, int width) {
  fill(dc, RECT{0, 0, width, kCaptionHeight}, COLOR_ACTIVECAPTION);
  drawText(dc, kCaptionTextLeft, textTopIn(0, kCaptionHeight), text, kCaptionTextColor);
}

// Items are laid left to right, each as wide as its text plus padding; those
// that start beyond the window's right edge are not drawn at all.
void paintMenuBar(HDC dc, HMENU menu, int top, int width) {
  fill(dc, RECT{0, top, width, top + kMenuBarHeight}, COLOR_MENU);
  const COLORREF textColor = GetSysColor(COLOR_MENUTEXT);
  const int textTop = textTopIn(top, kMenuBarHeight);
  const int count = GetMenuItemCount(menu);
  int x = 0;
  for (int i = 0; i < count && x < width; ++i) {
    const MenuLabel label = menuLabel(menuItemText(menu, i));
    if (label.text.empty()) continue;
    const int textLeft = x + kMenuItemPadding;
    drawText(dc, textLeft, textTop, label.text, textColor);
    if (label.mnemonic >= 0) {
      const int left = textLeft + label.mnemonic * kCellWidth;
      const int underline = textTop + kCellHeight - 1;
      fill(dc, RECT{left, underline, left + kCellWidth, underline + 1}, COLOR_MENUTEXT);
    }
    x = textLeft + static_cast<int>(label.text.size()) * kCellWidth + kMenuItemPadding;
  }
}
}  // namespace

void paintNonClient(HWND hwnd) {
  const Window* w = findWindow(hwnd);
  if (w == nullptr || w->isChild() || !isShown(hwnd)) return;
  const bool hasCaption = (w->style & WS_CAPTION) == WS_CAPTION;
  const HMENU menu = w->menu;
  if (!hasCaption && menu == nullptr) return;
  const RECT area = windowRectOnScreen(*w);
  const int width = area.right - area.left;
  HDC dc = GetWindowDC(hwnd);
  if (dc == nullptr) return;
  // The window context clips to the window, so a window lower than its
  // frame shows only the top of it.
  if (hasCaption) paintCaption(dc, w->text, width);
  if (menu != nullptr) paintMenuBar(dc, menu, hasCaption ? kCaptionHeight : 0, width);
  ReleaseDC(hwnd, dc);
}

void paintNonClientWithin(const RECT& screenArea, HWND except) {
  const std::vector<HWND> topLevel = registry().topLevel;
  for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
    const Window* w = findWindow(*it);
    if (w == nullptr || *it == except) continue;
    const RECT frame = windowRectOnScreen(*w);
    const RECT client = clientRectOnScreen(*w);
    const RECT nonClient{frame.left, frame.top, frame.right, client.top};
    if (!rectEmpty(intersectRects(nonClient, screenArea))) paintNonClient(*it);
  }
}

void paintEveryNonClient() {
  const std::vector<HWND> topLevel = registry().topLevel;
  for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) paintNonClient(*it);
}

}  // namespace pf::win

namespace pf {

void menuBarChanged(HMENU menu) {
  if (menu == nullptr) return;
  for (HWND hwnd : std::vector<HWND>(win::registry().topLevel)) {
    const win::Window* w = win::findWindow(hwnd);
    if (w != nullptr && w->menu == menu) win::paintNonClient(hwnd);
  }
}

}  // namespace pf
