// The view state of the current drawing and the calls on its current view
// and user coordinate system.
#include "view/view_session.h"

#include "hoxa/host/testing.h"
#include "view/viewport_entities.h"

#include <cmath>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "platform/platform.h"

namespace hoxa::view {

namespace {

struct ClientSize {
  int width = 1024;
  int height = 768;
};

// Holds the last usable size of the drawing window, so size queries have an answer before the
// window exists or while it has no area.
ClientSize& lastClientSize() {
  static ClientSize size;
  return size;
}

// Keeps out values that would later break divisions and projections, such as a zero height. The
// camera distance is checked for parallel views too.
bool usableView(const HxViewRecord& view) {
  const double d = view.direction.length();
  return std::isfinite(d) && d > 0.0 && std::isfinite(view.height) && view.height > 0.0 &&
         std::isfinite(view.twist) && std::isfinite(view.centre.x) && std::isfinite(view.centre.y) &&
         std::isfinite(view.target.x) && std::isfinite(view.target.y) && std::isfinite(view.target.z) &&
         std::isfinite(view.cameraDistance) && view.cameraDistance > 0.0;
}

template <typename T>
void remember(std::vector<T>& stack, const T& value) {
  // A full stack loses its oldest entry. value must not refer to an element of the stack itself,
  // as erasing shifts them.
  if (stack.size() >= kMaxRemembered) stack.erase(stack.begin());
  stack.push_back(value);
}

}  // namespace

void resetViews(DrawingViews& state) {
  // Assigning a fresh state clears the database pointer too, so it is carried across.
  HxDbDatabase* database = state.database;
  state = DrawingViews{};
  state.database = database;
  Viewport single;
  single.number = 2;
  state.tiledViewports.push_back(single);
  state.currentTiled = single.number;
  state.layout.paper.number = kPaperViewportNumber;
  // Centre and height frame a 12 by 9 area starting at 0,0, the same size as drawingLimits.
  state.layout.paper.view.centre = HxGePoint2d(6.0, 4.5);
  state.layout.paper.view.height = 9.0;
  if (database != nullptr) {
    state.tiled = database->tilemode() != 0;
    loadLayout(state);
  }
}

DrawingViews& views() {
  static DrawingViews state = [] {
    DrawingViews fresh;
    resetViews(fresh);
    return fresh;
  }();
  // One state serves the program, so a change of current drawing starts it anew and viewport
  // pointers obtained before no longer hold. With no current drawing the old state stays.
  HxDbDatabase* current = hxdbCurDwg();
  if (current != nullptr && current != state.database) {
    state.database = current;
    resetViews(state);
  }
  return state;
}

Viewport* findViewport(int number) {
  DrawingViews& state = views();
  // Only the viewports of the active mode are searched; a floating number is not found while the
  // drawing is tiled.
  if (state.tiled) {
    for (Viewport& viewport : state.tiledViewports) {
      if (viewport.number == number) return &viewport;
    }
    return nullptr;
  }
  if (number == kPaperViewportNumber) return &state.layout.paper;
  for (Viewport& viewport : state.layout.floating) {
    if (viewport.number == number) return &viewport;
  }
  return nullptr;
}

Viewport& currentViewport() {
  DrawingViews& state = views();
  // A current number that matches no viewport is repaired below: to the first tiled viewport, or
  // to the paper itself.
  if (Viewport* found = findViewport(state.tiled ? state.currentTiled : state.layout.current)) return *found;
  if (state.tiled) {
    if (state.tiledViewports.empty()) resetViews(state);
    state.currentTiled = state.tiledViewports.front().number;
    return state.tiledViewports.front();
  }
  state.layout.current = kPaperViewportNumber;
  return state.layout.paper;
}

bool paperSpaceCurrent() {
  DrawingViews& state = views();
  return !state.tiled && state.layout.current == kPaperViewportNumber;
}

// Tiled and floating viewports share the model UCS; the paper has its own, with its own stack.
HxUcs& currentUcs() { return paperSpaceCurrent() ? views().paperUcs : views().modelUcs; }

std::vector<HxUcs>& currentUcsStack() {
  return paperSpaceCurrent() ? views().paperUcsStack : views().modelUcsStack;
}

HxViewportKind currentKind() {
  DrawingViews& state = views();
  if (state.tiled) return HxViewportKind::kTiled;
  return state.layout.current == kPaperViewportNumber ? HxViewportKind::kPaper : HxViewportKind::kFloating;
}

void setClientSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  lastClientSize().width = width;
  lastClientSize().height = height;
}

void viewChanged() {
  Viewport& viewport = currentViewport();
  viewport.hiddenLines = false;
  if (!views().tiled) storeViewport(viewport, viewport.number == kPaperViewportNumber);
  // InvalidateRect with a null window would repaint every window, hence the check.
  if (HWND drawing = hdsw_hoxaDocWnd()) InvalidateRect(drawing, nullptr, FALSE);
}

void dropHiddenLines() {
  DrawingViews& state = views();
  for (Viewport& viewport : state.tiledViewports) viewport.hiddenLines = false;
  state.layout.paper.hiddenLines = false;
  for (Viewport& viewport : state.layout.floating) viewport.hiddenLines = false;
}

}  // namespace hoxa::view

using namespace hoxa::view;

void hxviewClientSize(int& width, int& height) {
  if (HWND drawing = hdsw_hoxaDocWnd()) {
    RECT client{};
    // A minimised window has an empty client area; the last size then stays in use.
    if (GetClientRect(drawing, &client) && client.right > client.left && client.bottom > client.top) {
      setClientSize(client.right - client.left, client.bottom - client.top);
    }
  }
  width = lastClientSize().width;
  height = lastClientSize().height;
}

int hxviewCurrentViewport() { return currentViewport().number; }

HxViewRecord hxviewCurrentView() { return currentViewport().view; }

bool hxviewSetCurrentView(const HxViewRecord& view, bool rememberPrevious) {
  // Checked before anything changes, so a refused view leaves both the viewport and its list of
  // previous views as they were.
  if (!usableView(view)) return false;
  Viewport& viewport = currentViewport();
  if (rememberPrevious) remember(viewport.previous, viewport.view);
  viewport.view = view;
  viewChanged();
  return true;
}

bool hxviewPreviousView() {
  Viewport& viewport = currentViewport();
  if (viewport.previous.empty()) return false;
  // The view being left is not remembered, so repeated calls walk further back.
  viewport.view = viewport.previous.back();
  viewport.previous.pop_back();
  viewChanged();
  return true;
}

HxUcs hxviewCurrentUcs() { return currentUcs(); }

bool hxviewSetUcs(const HxUcs& ucs) {
  HxGeVector3d x = ucs.xAxis;
  const double xLength = x.length();
  if (!std::isfinite(xLength) || xLength <= 1e-12) return false;
  x = x / xLength;
  // Y need not be square to X: X 2,0,0 and Y 1,1,0 give Z 0,0,1 and a rebuilt Y of 0,1,0.
  HxGeVector3d z = x.crossProduct(ucs.yAxis);
  const double zLength = z.length();
  // Scaled by Y's length, so the test for parallel axes does not depend on how long Y is; a zero Y
  // is refused as well.
  if (!std::isfinite(zLength) || zLength <= 1e-12 * ucs.yAxis.length()) return false;
  z = z / zLength;
  if (!std::isfinite(ucs.origin.x) || !std::isfinite(ucs.origin.y) || !std::isfinite(ucs.origin.z)) return false;
  HxUcs made;
  made.origin = ucs.origin;
  made.xAxis = x;
  made.yAxis = z.crossProduct(x).normal();
  // The old UCS must be saved before the next line overwrites it, and only after all checks have
  // passed.
  remember(currentUcsStack(), currentUcs());
  currentUcs() = made;
  return true;
}

bool hxviewPreviousUcs() {
  std::vector<HxUcs>& stack = currentUcsStack();
  if (stack.empty()) return false;
  currentUcs() = stack.back();
  stack.pop_back();
  return true;
}

size_t hxviewUcsStackDepth() { return currentUcsStack().size(); }

void hxviewResetForTests() {
  // Set before the reset, because resetViews reads the tile mode from the database.
  if (HxDbDatabase* database = hxdbCurDwg()) database->setTilemode(1);
  DrawingViews& state = views();
  resetViews(state);
  setClientSize(1024, 768);
}
