/*
 * Paints the whole drawing window: background first, then each viewport's entities, then the
 * viewport's frame where it has one. paintDrawing collects the window, view and configuration
 * state, drawViewport settles how one viewport is to look and picks a canvas, and drawSpace sends
 * the entities through it. Layer properties are looked up once per paint in a LayerStates shared
 * by the viewports. Hidden lines need two passes over the entities into one canvas; a wireframe
 * needs one and draws straight to the device context.
 */
#include "display/drawing_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "display/colour_index.h"
#include "display/drawing_watcher.h"
#include "display/host_configuration.h"
#include "display/screen_canvas.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_viewport.h"
#include "input/drawing_window_hooks.h"
#include "platform/platform.h"
#include "view/space_entities.h"
#include "view/view_session.h"

namespace hoxa::display {

namespace {

constexpr int kBorderColour = 8;
// Index 7 contrasts with the background, which makes the current viewport's frame stand out.
constexpr int kCurrentBorderColour = 7;
// Infinite lines reach this many view heights each way.
constexpr double kInfiniteReach = 1000.0;
// A view direction this close to the Z axis (sine of the angle) is a plan view.
constexpr double kPlanTolerance = 1e-9;

// The defaults also serve a layer that cannot be opened: it is shown, in colour 7.
struct LayerState {
  int colour = 7;
  HxDbObjectId linetype;
  bool shown = true;
  std::string name;
};

// Opens each layer at most once during its own lifetime. The references handed out stay valid
// while further layers are added, because std::map does not move its elements.
class LayerStates {
 public:
  const LayerState& of(HxDbObjectId id) {
    auto found = states_.find(id);
    if (found != states_.end()) return found->second;
    LayerState state;
    HxDbLayerTableRecord* layer = nullptr;
    if (hxdbOpenObject(layer, id, HxDb::kForRead) == Hoxa::eOk && layer != nullptr) {
      const HxCmColor colour = layer->color();
      const int16_t index = colour.colorIndex();
      // A true colour wins over the index, and an index outside 1 to 255 falls back to 7.
      state.colour = colour.hasTrueColor() ? trueColourPen(colour.trueColor()) : index >= 1 && index <= 255 ? index : 7;
      state.linetype = layer->linetypeObjectId();
      state.shown = !layer->isFrozen() && !layer->isOff();
      const char* name = nullptr;
      // The name is copied while the layer is still open, so it does not depend on the record
      // after close.
      if (layer->getName(name) == Hoxa::eOk && name != nullptr) state.name = name;
      layer->close();
    }
    // Stored even when the layer could not be opened, so the same id is not tried again for every
    // entity.
    return states_.emplace(id, state).first->second;
  }

 private:
  std::map<HxDbObjectId, LayerState> states_;
};

bool frozenIn(const std::vector<std::string>& frozen, const std::string& layer) {
  for (const std::string& name : frozen) {
    // The sizes are compared first, so strncasecmp covers both names in full and a mere prefix
    // does not match.
    if (name.size() == layer.size() && strncasecmp(name.c_str(), layer.c_str(), name.size()) == 0) return true;
  }
  return false;
}

// Passes on only the faces: the shaded pass of hidden lines, whose outlines
// include edges a wireframe leaves out.
class FacesOnly : public Canvas {
 public:
  explicit FacesOnly(Canvas& inner) : inner_(inner) {}
  void edge(const HxGePoint3d&, const HxGePoint3d&, int) override {}
  void face(const HxGePoint3d* points, int count) override { inner_.face(points, count); }
  // Passed through so that curves are divided as finely as the inner canvas asks.
  double deviation(const HxGePoint3d& near) const override { return inner_.deviation(near); }

 private:
  Canvas& inner_;
};

// Fills show in plan views only, as the drawing's FILLMODE allows; other
// views show filled areas as their outlines.
bool fillsShown(const HxViewportInfo& viewport, HxDbDatabase* database) {
  if (database == nullptr || viewport.view.perspective) return false;
  resbuf value{};
  // Only a FILLMODE that is read as a short with value 0 turns fills off; if it cannot be read,
  // they stay on.
  if (database->getHeaderVar("FILLMODE", &value) == RTNORM && value.type == RTSHORT && value.value.int16 == 0) {
    return false;
  }
  const HxGeVector3d& d = viewport.view.direction;
  const double length = d.length();
  // The sideways part is compared with the vector's length, so the direction need not be a unit
  // vector. (0, 0, 5) is a plan view, while (0, 0, -5), seen from below, and (1, 0, 1) are not.
  return length > 0.0 && d.z > 0.0 && std::hypot(d.x, d.y) <= kPlanTolerance * length;
}

// Gives the fallback unless the variable is a finite real above zero, so callers can use the
// result as a scale without further checks.
double headerReal(HxDbDatabase* database, const char* name, double fallback) {
  resbuf value{};
  if (database == nullptr || database->getHeaderVar(name, &value) != RTNORM || value.type != RTREAL) return fallback;
  return std::isfinite(value.value.real) && value.value.real > 0.0 ? value.value.real : fallback;
}

// How the picture of one viewport is made.
struct SpaceDrawing {
  bool paperSpace = false;
  double infiniteLength = 1.0;
  bool fills = false;
  double linetypeScale = 1.0;  // on every dash
  COLORREF background = 0;     // of the drawing window
};

void drawSpace(Canvas& canvas, HxDbDatabase* database, const SpaceDrawing& how, const std::vector<std::string>& frozen,
               LayerStates& layers, int kind = HxGi::kWireframeDrawing) {
  const bool paperSpace = how.paperSpace;
  PictureContext context(canvas, [&layers](HxDbObjectId id) { return layers.of(id).colour; }, how.infiniteLength,
                         kind);
  context.setFillsShown(how.fills);
  // The context takes the background as 0xRRGGBB, whereas a COLORREF has red in its lowest byte,
  // so the channels are put together anew.
  context.setBackground((static_cast<uint32_t>(GetRValue(how.background)) << 16) |
                        (static_cast<uint32_t>(GetGValue(how.background)) << 8) | GetBValue(how.background));
  context.setLinetypes([&layers](HxDbObjectId id) { return layers.of(id).linetype; }, how.linetypeScale);
  view::forEachEntity(database, paperSpace, [&](HxDbEntity& entity) {
    // The break key leaves the picture as far as it has got.
    if (context.isDrawingAborted() != 0) return false;
    if (entity.visibility() == HxDb::kInvisible) return true;
    // The viewports' borders are drawn with the viewports.
    if (HxDbViewport::cast(&entity) != nullptr) return true;
    const LayerState& layer = layers.of(entity.layerId());
    // A layer can be off or frozen everywhere, or frozen in this viewport alone; either hides the
    // entity.
    if (!layer.shown || frozenIn(frozen, layer.name)) return true;
    const HxCmColor colour = entity.color();
    const int16_t index = colour.colorIndex();
    // The order is true colour, then a palette index of its own, then 256, which takes the layer's
    // colour; other indexes become 7.
    const int resolved = colour.hasTrueColor()          ? trueColourPen(colour.trueColor())
                         : index >= 1 && index <= 255 ? index
                         : index == 256               ? layer.colour
                                                      : 7;
    // Must come before worldDraw, so that the entity starts with its own colour, layer and
    // linetype.
    context.pictureAttributes().startEntity(colour, entity.layerId(), resolved, entity.linetypeId(),
                                            entity.linetypeScale());
    entity.worldDraw(&context);
    return true;
  });
}

// paperPixelsPerUnit: of the layout's own view when the viewport floats in
// one, 0 otherwise.
void drawViewport(HDC dc, PenCache& pens, const HxViewportInfo& viewport, bool paperSpace, bool hiddenLines,
                  COLORREF background, LayerStates& layers, double paperPixelsPerUnit) {
  const view::PixelMapping mapping = view::pixelMapping(viewport);
  HxDbDatabase* database = hxdbCurDwg();
  SpaceDrawing how;
  how.paperSpace = paperSpace;
  how.infiniteLength = viewport.view.height * kInfiniteReach;
  how.fills = fillsShown(viewport, database);
  how.linetypeScale = headerReal(database, "LTSCALE", 1.0);
  how.background = background;
  // Under PSLTSCALE a dash in a floating viewport is as long on the sheet as
  // one of paper space, whatever the viewport's zoom.
  resbuf psltscale{};
  if (paperPixelsPerUnit > 0.0 && mapping.pixelsPerUnit > 0.0 && database != nullptr &&
      database->getHeaderVar("PSLTSCALE", &psltscale) == RTNORM && psltscale.type == RTSHORT &&
      psltscale.value.int16 != 0) {
    // With 10 pixels per unit on the sheet and 5 in the viewport the scale doubles: a dash of 1
    // unit becomes 2 units, or 10 pixels, as long as it would be in paper space.
    how.linetypeScale *= paperPixelsPerUnit / mapping.pixelsPerUnit;
  }
  if (hiddenLines) {
    HiddenLineCanvas canvas(mapping, viewport.visible);
    // Faces go in first from a shaded pass with its outlines dropped, then the ordinary pass adds
    // the edges to the same canvas. Nothing reaches the device context before render, which
    // therefore has to come after both.
    FacesOnly faces(canvas);
    SpaceDrawing facesOnly = how;
    facesOnly.fills = false;
    drawSpace(faces, database, facesOnly, viewport.frozenLayers, layers, HxGi::kShadedDrawing);
    drawSpace(canvas, database, how, viewport.frozenLayers, layers);
    canvas.render(dc, background);
  } else {
    WireCanvas canvas(dc, pens, mapping, viewport.visible, background);
    drawSpace(canvas, database, how, viewport.frozenLayers, layers);
  }
}

// The frame runs one pixel outside the viewport. RECT excludes its right and bottom, so for 10 to
// 20 the lines lie at 9 and 20 and pixels 10 to 19 stay free.
void drawFrame(HDC dc, PenCache& pens, const RECT& full, COLORREF colour) {
  pens.select(colour);
  const int left = full.left - 1;
  const int top = full.top - 1;
  const int right = full.right;
  const int bottom = full.bottom;
  MoveToEx(dc, left, top, nullptr);
  LineTo(dc, right, top);
  LineTo(dc, right, bottom);
  LineTo(dc, left, bottom);
  LineTo(dc, left, top);
}

}  // namespace

void paintDrawing(HWND window, HDC dc) {
  input::attachDrawingWindow(window);
  watchDrawing();
  static std::string configuredFolder;
  // Runs again only when the folder differs from the last one seen, so ordinary repaints skip the
  // configuration.
  if (configuredFolder != hxcmdConfigFolder()) {
    configuredFolder = hxcmdConfigFolder();
    ensureHostConfiguration();
  }
  const COLORREF background = drawingBackground();
  RECT client{};
  GetClientRect(window, &client);
  // Handed over before the viewports are listed below, so the view knows the window's present size
  // by then.
  view::setClientSize(client.right - client.left, client.bottom - client.top);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &client, brush);
  DeleteObject(brush);

  const std::vector<HxViewportInfo> list = hxviewViewports();
  const int current = hxviewCurrentViewport();
  // Lives for this paint only, so the next paint picks up layer changes.
  LayerStates layers;
  PenCache pens(dc);
  const bool tiled = hxviewTileMode();
  double paperPixelsPerUnit = 0.0;
  for (const HxViewportInfo& viewport : list) {
    // Found in a loop of its own because a floating viewport may come before the paper one in the
    // list.
    if (viewport.kind == HxViewportKind::kPaper) paperPixelsPerUnit = view::pixelMapping(viewport).pixelsPerUnit;
  }
  for (const HxViewportInfo& viewport : list) {
    const view::Viewport* state = view::findViewport(viewport.number);
    // A viewport without a stored state is drawn as a wireframe.
    const bool hidden = state != nullptr && state->hiddenLines;
    const bool paper = viewport.kind == HxViewportKind::kPaper;
    drawViewport(dc, pens, viewport, paper, hidden, background, layers,
                 viewport.kind == HxViewportKind::kFloating ? paperPixelsPerUnit : 0.0);
    // A single tiled viewport gets no frame; floating ones do, however many there are.
    if (viewport.kind == HxViewportKind::kFloating || (tiled && list.size() > 1)) {
      const int colour = viewport.number == current ? kCurrentBorderColour : kBorderColour;
      drawFrame(dc, pens, viewport.full, colourOfIndex(colour, background));
    }
  }
}

}  // namespace hoxa::display
