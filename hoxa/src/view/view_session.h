#pragma once
// The view state of the current drawing: tiled viewports, the paper-space
// layout with its floating viewports, the two user coordinate systems and
// their stacks. One instance; it starts again from the defaults when another
// drawing becomes current.
#include <string>
#include <vector>

#include "hoxa/db_object_id.h"
#include "hoxa/view.h"

class HxDbDatabase;

namespace hoxa::view {

constexpr int kPaperViewportNumber = 1;
constexpr size_t kMaxRemembered = 10;

struct Viewport {
  int number = 0;
  // Tiled: fractions of the drawing window; floating: paper coordinates.
  double lower[2] = {0.0, 0.0};
  double upper[2] = {1.0, 1.0};
  HxViewRecord view;
  std::vector<HxViewRecord> previous;
  std::vector<std::string> frozenLayers;
  // HIDE's picture stays until the view changes or the drawing is regenerated.
  bool hiddenLines = false;
  // Its entity in paper space (layouts only); null until written.
  HxDbObjectId entityId;
};

struct Layout {
  Viewport paper;  // paper space itself: its view is a plan view of the paper
  std::vector<Viewport> floating;
  int current = kPaperViewportNumber;
  int lastFloating = 0;
};

struct DrawingViews {
  HxDbDatabase* database = nullptr;
  bool tiled = true;
  std::vector<Viewport> tiledViewports;
  int currentTiled = 2;
  Layout layout;
  HxUcs modelUcs;
  HxUcs paperUcs;
  std::vector<HxUcs> modelUcsStack;
  std::vector<HxUcs> paperUcsStack;
};

DrawingViews& views();
void resetViews(DrawingViews& state);

// The current viewport; never null.
Viewport& currentViewport();
Viewport* findViewport(int number);
// Paper space itself is current (a layout with CVPORT 1).
bool paperSpaceCurrent();
HxUcs& currentUcs();
std::vector<HxUcs>& currentUcsStack();

// The last known client size of the drawing window.
void setClientSize(int width, int height);

// Pixel rectangles of a viewport in the present window.
void viewportRects(const Viewport& viewport, HxViewportKind kind, RECT& full, RECT& visible);
HxViewportInfo describe(const Viewport& viewport, HxViewportKind kind);
HxViewportKind currentKind();

// A view changed: the picture is out of date.
void viewChanged();
// Every viewport's hidden-line picture is given up (REGEN, REDRAW).
void dropHiddenLines();

// Pixel mapping of a viewport: display coordinates to client pixels and back.
struct PixelMapping {
  double centreX = 0.0;  // client pixel of the view centre
  double centreY = 0.0;
  double pixelsPerUnit = 1.0;
  HxViewRecord view;
  HxViewFrame frame;
  bool toPixel(const HxGePoint3d& world, double& x, double& y, double* depth = nullptr) const;
  HxGePoint3d toDisplay(double x, double y) const;
};
PixelMapping pixelMapping(const HxViewportInfo& viewport);

}  // namespace hoxa::view
