// Tiled viewports, the paper-space layout with its floating viewports, and
// where each viewport lies in the drawing window.
#include <algorithm>
#include <cmath>

#include "hoxa/commandline.h"
#include "platform/platform.h"
#include "view/view_session.h"
#include "view/viewport_entities.h"

namespace hoxa::view {

namespace {

// The part of the paper seen in the drawing window, in paper units with y upwards, and its scale.
struct PaperWindow {
  double left = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double top = 0.0;
  double pixelsPerUnit = 1.0;
};

// The view height fills the window and the width follows its proportions: height 10 in an 800 by
// 400 window gives width 20 and 40 pixels per unit. Both clientHeight and the view height are
// divisors and must not be zero.
PaperWindow paperWindow(int clientWidth, int clientHeight) {
  const HxViewRecord& paper = views().layout.paper.view;
  PaperWindow window;
  const double height = paper.height;
  const double width = static_cast<double>(clientWidth) / clientHeight * height;
  window.left = paper.centre.x - width / 2.0;
  window.right = paper.centre.x + width / 2.0;
  window.bottom = paper.centre.y - height / 2.0;
  window.top = paper.centre.y + height / 2.0;
  window.pixelsPerUnit = clientHeight / height;
  return window;
}

// A rectangle wholly outside the window comes back with zero width or height, never inverted: left
// -90, right -50 becomes 0 and 0.
RECT clipped(const RECT& r, int width, int height) {
  RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min(r.right, static_cast<LONG>(width)),
         std::min(r.bottom, static_cast<LONG>(height))};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// Pixel positions far outside any window are held at a distance that still
// fits the arithmetic on them.
constexpr double kFarthestPixel = 1 << 24;

// Written as negated comparisons so that NaN, for which every comparison is false, ends at the
// lower limit and never reaches the cast. Values in range are cut towards zero.
LONG pixel(double value) {
  if (!(value > -kFarthestPixel)) return static_cast<LONG>(-kFarthestPixel);
  if (!(value < kFarthestPixel)) return static_cast<LONG>(kFarthestPixel);
  return static_cast<LONG>(value);
}

// Exact comparison works here because the corners from tilesFor are copied without arithmetic.
bool isWholeWindow(const Viewport& viewport) {
  return viewport.lower[0] == 0.0 && viewport.lower[1] == 0.0 && viewport.upper[0] == 1.0 &&
         viewport.upper[1] == 1.0;
}

// Gives the lowest unused number from 2 up, since 1 belongs to paper space; with 2, 3 and 5 taken
// the result is 4.
int nextFreeNumber(const std::vector<Viewport>& taken, const std::vector<int>& alsoTaken) {
  for (int number = 2;; ++number) {
    bool used = std::any_of(taken.begin(), taken.end(), [&](const Viewport& v) { return v.number == number; }) ||
                std::find(alsoTaken.begin(), alsoTaken.end(), number) != alsoTaken.end();
    if (!used) return number;
  }
}

struct Tile {
  double lower[2];
  double upper[2];
};

// Tiles are window fractions with y upwards. Order matters: hxviewSetTiledConfiguration gives the
// first tile the current viewport's number, so the current one becomes the upper of two horizontal
// tiles, the left of two vertical ones, the tall right one of three, or the upper left of four.
// Other counts give an empty list, which the caller refuses.
std::vector<Tile> tilesFor(int count, bool horizontal) {
  switch (count) {
    case 1:
      return {{{0, 0}, {1, 1}}};
    case 2:
      if (horizontal) return {{{0, 0.5}, {1, 1}}, {{0, 0}, {1, 0.5}}};
      return {{{0, 0}, {0.5, 1}}, {{0.5, 0}, {1, 1}}};
    case 3:
      return {{{0.5, 0}, {1, 1}}, {{0, 0.5}, {0.5, 1}}, {{0, 0}, {0.5, 0.5}}};
    case 4:
      return {{{0, 0.5}, {0.5, 1}}, {{0.5, 0.5}, {1, 1}}, {{0, 0}, {0.5, 0.5}}, {{0.5, 0}, {1, 0.5}}};
    default:
      return {};
  }
}

}  // namespace

// The full rectangle may reach beyond the window, while visible is cut to it. Heights are worked
// out from the bottom up and then subtracted from ch, because client pixels count downwards.
void viewportRects(const Viewport& viewport, HxViewportKind kind, RECT& full, RECT& visible) {
  int cw = 0;
  int ch = 0;
  hxviewClientSize(cw, ch);
  switch (kind) {
    case HxViewportKind::kPaper:
      full = RECT{0, 0, cw, ch};
      break;
    case HxViewportKind::kTiled:
      if (isWholeWindow(viewport)) {
        full = RECT{0, 0, cw, ch};
      } else {
        // Two pixels of border on each side of a tile.
        const LONG left = pixel((cw - 1) * viewport.lower[0] + 2);
        // In an 801 by 601 window the left half gets left 2, right 400 - 1 = 399, top 2 and bottom
        // 599; the right half starts at 402.
        const LONG right = pixel((cw - 1) * viewport.upper[0]) - 1;
        const LONG bottomUp = pixel((ch - 1) * viewport.lower[1] + 2);
        const LONG topUp = pixel((ch - 1) * viewport.upper[1]) - 1;
        full = RECT{left, ch - topUp, std::max(left, right), ch - bottomUp};
        if (full.top > full.bottom) full.top = full.bottom;
      }
      break;
    case HxViewportKind::kFloating: {
      const PaperWindow window = paperWindow(cw, ch);
      const double k = window.pixelsPerUnit;
      // At 40 pixels per unit with the window's left edge at -10, a viewport from x = -5 to 5 has
      // dx 200, left 201, width 399 and right 600. The picture fills pixels 201 to 599, between
      // the borders at 200 and 600.
      const LONG dx = pixel((viewport.lower[0] - window.left) * k);
      const LONG dy = pixel((viewport.lower[1] - window.bottom) * k);
      // The border is the pixel at the paper corner; a border outside the
      // window leaves the picture starting at the window's edge.
      const LONG left = viewport.lower[0] > window.left ? dx + 1 : dx;
      const LONG bottomUp = viewport.lower[1] > window.bottom ? dy + 1 : dy;
      const LONG width = std::max<LONG>(0, pixel((viewport.upper[0] - viewport.lower[0]) * k) - 1);
      const LONG height = std::max<LONG>(0, pixel((viewport.upper[1] - viewport.lower[1]) * k) - 1);
      full = RECT{left, ch - bottomUp - height, left + width, ch - bottomUp};
      break;
    }
  }
  visible = clipped(full, cw, ch);
}

// For paper space the corners reported are the paper area now in the window; the other kinds
// report their stored corners. Tiled corners are therefore window fractions, while paper and
// floating corners are paper units.
HxViewportInfo describe(const Viewport& viewport, HxViewportKind kind) {
  HxViewportInfo info;
  info.number = viewport.number;
  info.kind = kind;
  info.view = viewport.view;
  info.frozenLayers = viewport.frozenLayers;
  if (kind == HxViewportKind::kPaper) {
    int cw = 0;
    int ch = 0;
    hxviewClientSize(cw, ch);
    const PaperWindow window = paperWindow(cw, ch);
    info.lower[0] = window.left;
    info.lower[1] = window.bottom;
    info.upper[0] = window.right;
    info.upper[1] = window.top;
  } else {
    for (int i = 0; i < 2; ++i) {
      info.lower[i] = viewport.lower[i];
      info.upper[i] = viewport.upper[i];
    }
  }
  viewportRects(viewport, kind, info.full, info.visible);
  return info;
}

}  // namespace hoxa::view

using namespace hoxa::view;

// Lists the viewports of the present mode only, with the current one first.
std::vector<HxViewportInfo> hxviewViewports() {
  DrawingViews& state = views();
  const int current = currentViewport().number;
  std::vector<HxViewportInfo> list;
  if (state.tiled) {
    for (const Viewport& viewport : state.tiledViewports) {
      list.push_back(describe(viewport, HxViewportKind::kTiled));
    }
  } else {
    list.push_back(describe(state.layout.paper, HxViewportKind::kPaper));
    for (const Viewport& viewport : state.layout.floating) {
      list.push_back(describe(viewport, HxViewportKind::kFloating));
    }
  }
  // The stable form keeps the others in their stored order. hxviewViewportAtPixel relies on the
  // current viewport leading the list.
  std::stable_partition(list.begin(), list.end(), [current](const HxViewportInfo& v) { return v.number == current; });
  return list;
}

bool hxviewSetCurrentViewport(int number) {
  Viewport* viewport = findViewport(number);
  if (viewport == nullptr) return false;
  DrawingViews& state = views();
  if (state.tiled) {
    state.currentTiled = number;
  } else {
    state.layout.current = number;
    // Remembered so that hxviewEnterModelSpace can return to this viewport after a spell in paper
    // space.
    if (number != kPaperViewportNumber) state.layout.lastFloating = number;
  }
  // The check is needed: InvalidateRect given a null window repaints all windows.
  if (HWND drawing = hdsw_hoxaDocWnd()) InvalidateRect(drawing, nullptr, FALSE);
  return true;
}

bool hxviewTileMode() { return views().tiled; }

void hxviewSetTileMode(bool tiled) {
  DrawingViews& state = views();
  if (state.tiled == tiled) return;
  state.tiled = tiled;
  // Entering the layout writes its viewports into the drawing, so their entities exist from then
  // on.
  if (!tiled) storeLayout(state);
  if (HWND drawing = hdsw_hoxaDocWnd()) InvalidateRect(drawing, nullptr, FALSE);
}

// True means the wanted space is current afterwards, including when a floating viewport already
// was. Tiled mode, or a layout without floating viewports, gives false.
bool hxviewEnterModelSpace(bool modelSpace) {
  DrawingViews& state = views();
  if (state.tiled) return false;
  if (!modelSpace) return hxviewSetCurrentViewport(kPaperViewportNumber);
  if (state.layout.current != kPaperViewportNumber) return true;
  if (state.layout.floating.empty()) return false;
  int target = state.layout.lastFloating;
  // lastFloating starts at 0 and may name no viewport; the first floating one is used then.
  if (findViewport(target) == nullptr) target = state.layout.floating.front().number;
  return hxviewSetCurrentViewport(target);
}

// Replaces all tiles with new ones that share the current view. Views of the other tiles,
// remembered previous views and frozen layers are not carried over.
bool hxviewSetTiledConfiguration(int count, bool horizontal) {
  const std::vector<Tile> tiles = tilesFor(count, horizontal);
  DrawingViews& state = views();
  if (tiles.empty() || !state.tiled) return false;
  // A copy, not a reference: its number is still needed after the vector that held it has been
  // replaced.
  const Viewport current = currentViewport();
  std::vector<Viewport> made;
  for (const Tile& tile : tiles) {
    Viewport viewport;
    // With viewport 3 current and three tiles wanted, the numbers become 3, 2 and 4.
    viewport.number = made.empty() ? current.number : nextFreeNumber(made, {current.number});
    viewport.view = current.view;
    for (int i = 0; i < 2; ++i) {
      viewport.lower[i] = tile.lower[i];
      viewport.upper[i] = tile.upper[i];
    }
    made.push_back(viewport);
  }
  state.tiledViewports = made;
  state.currentTiled = current.number;
  if (HWND drawing = hdsw_hoxaDocWnd()) InvalidateRect(drawing, nullptr, FALSE);
  return true;
}

// The corners may come in any order. Returns the new viewport's number, or 0 when they are not
// finite or enclose no area.
int hxviewAddFloatingViewport(const HxGePoint2d& lowerLeft, const HxGePoint2d& upperRight) {
  DrawingViews& state = views();
  const double lower[2] = {std::min(lowerLeft.x, upperRight.x), std::min(lowerLeft.y, upperRight.y)};
  const double upper[2] = {std::max(lowerLeft.x, upperRight.x), std::max(lowerLeft.y, upperRight.y)};
  for (int i = 0; i < 2; ++i) {
    if (!std::isfinite(lower[i]) || !std::isfinite(upper[i]) || upper[i] - lower[i] <= 0.0) return 0;
  }
  Viewport viewport;
  viewport.number = nextFreeNumber(state.layout.floating, {});
  for (int i = 0; i < 2; ++i) {
    viewport.lower[i] = lower[i];
    viewport.upper[i] = upper[i];
  }
  // The model as the current tiled viewport shows it.
  for (const Viewport& tiled : state.tiledViewports) {
    // If no tile has the current number, the new viewport keeps the default view.
    if (tiled.number == state.currentTiled) viewport.view = tiled.view;
  }
  state.layout.floating.push_back(viewport);
  // The element inside the vector is passed, not the local copy, so that the entity id set by
  // storeViewport is kept and later stores find the same entity.
  storeViewport(state.layout.floating.back(), false);
  if (HWND drawing = hdsw_hoxaDocWnd()) InvalidateRect(drawing, nullptr, FALSE);
  return viewport.number;
}

// Only floating viewports are searched, so the number of paper space or of a tile gives false.
bool hxviewSetViewportFrozenLayers(int number, const std::vector<std::string>& layers) {
  DrawingViews& state = views();
  for (Viewport& viewport : state.layout.floating) {
    if (viewport.number == number) {
      viewport.frozenLayers = layers;
      storeViewport(viewport, false);
      if (HWND drawing = hdsw_hoxaDocWnd()) InvalidateRect(drawing, nullptr, FALSE);
      return true;
    }
  }
  return false;
}

// Returns 0 when the pixel lies in no viewport, such as on the border between tiles.
int hxviewViewportAtPixel(int x, int y) {
  std::vector<HxViewportInfo> list = hxviewViewports();
  // Floating viewports lie on the paper: they win over paper space.
  int found = 0;
  for (const HxViewportInfo& viewport : list) {
    const RECT& r = viewport.visible;
    // Right and bottom are exclusive, so a viewport clipped to nothing is never hit.
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    // Where floating viewports overlap, the first in the list wins, which favours the current one.
    if (viewport.kind != HxViewportKind::kPaper) return viewport.number;
    found = viewport.number;
  }
  return found;
}
