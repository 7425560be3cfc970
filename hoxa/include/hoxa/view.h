#pragma once
// The host's views, for the host's own code: the view of a viewport, the
// user coordinate system and its stack, the tiled viewports of model space
// and the paper-space layout with its floating viewports, and how drawing-
// window pixels map onto them. Modules see all of this only through the
// system variables, hds_trans, hds_vports and the host's view commands.
//
// The view state belongs to the current drawing: when another drawing
// becomes current the views start again from their defaults.
#include <string>
#include <vector>

#include "hoxa/geometry.h"
#include "platform/types.h"

// A viewport's camera. Display coordinates have their origin at the target,
// z along the direction (toward the camera), and x and y as the screen's
// right and up, turned by the twist.
struct HxViewRecord {
  HxGePoint3d target{0.0, 0.0, 0.0};      // world
  HxGeVector3d direction{0.0, 0.0, 1.0};  // world, from the target toward the camera; never zero
  HxGePoint2d centre{6.0, 4.5};           // display coordinates of the window's middle
  double height = 9.0;                    // drawing units across the window's height; > 0
  double twist = 0.0;                     // radians
  bool perspective = false;
  double lensLength = 50.0;     // millimetres, perspective only
  double cameraDistance = 1.0;  // target to camera, perspective only
};

struct HxViewFrame {
  HxGePoint3d origin;  // the target
  HxGeVector3d xAxis;
  HxGeVector3d yAxis;
  HxGeVector3d zAxis;
};

// The display axes of a view direction and twist (unit vectors).
HxViewFrame hxviewFrame(const HxGeVector3d& direction, double twist);
HxViewFrame hxviewFrame(const HxViewRecord& view);
HxGePoint3d hxviewWorldToDisplay(const HxViewFrame& frame, const HxGePoint3d& world);
HxGePoint3d hxviewDisplayToWorld(const HxViewFrame& frame, const HxGePoint3d& display);
// The twist that makes xAxis the screen's right when looking along -direction
// (xAxis is projected onto the view plane first).
double hxviewTwistFor(const HxGeVector3d& direction, const HxGeVector3d& xAxis);
// The view centre as a world point (on the plane through the target).
HxGePoint3d hxviewCentreWorld(const HxViewRecord& view);

// A user coordinate system: origin and unit, perpendicular X and Y axes in world.
struct HxUcs {
  HxGePoint3d origin{0.0, 0.0, 0.0};
  HxGeVector3d xAxis{1.0, 0.0, 0.0};
  HxGeVector3d yAxis{0.0, 1.0, 0.0};

  HxGeVector3d zAxis() const { return xAxis.crossProduct(yAxis); }
  // User to world.
  HxGeMatrix3d toWorld() const;
  HxGeMatrix3d fromWorld() const;
  bool isWorld() const;
};

enum class HxViewportKind { kTiled, kPaper, kFloating };

// A viewport as the drawing window shows it now.
struct HxViewportInfo {
  int number = 0;
  HxViewportKind kind = HxViewportKind::kTiled;
  // As hds_vports reports them.
  double lower[2] = {0.0, 0.0};
  double upper[2] = {1.0, 1.0};
  // In client pixels of the drawing window (right and bottom excluded): the
  // whole picture area and the part of it inside the window.
  RECT full{0, 0, 0, 0};
  RECT visible{0, 0, 0, 0};
  HxViewRecord view;
  std::vector<std::string> frozenLayers;  // floating viewports only
};

// --- the current viewport and its view ----------------------------------------
// CVPORT: a tiled viewport's number, 1 for paper space itself, or a floating
// viewport's number.
int hxviewCurrentViewport();
// false when no active viewport has that number (paper space's 1 only in a layout).
bool hxviewSetCurrentViewport(int number);
HxViewRecord hxviewCurrentView();
// Replaces the current viewport's view; the previous one is kept for ZOOM
// Previous when remember is true. false for a view that cannot be shown (zero
// direction, a height that is not positive and finite).
bool hxviewSetCurrentView(const HxViewRecord& view, bool remember = true);
// Back to the view before the last remembered change; false when none is left.
bool hxviewPreviousView();

// --- the user coordinate system -----------------------------------------------
// Model space and paper space each have their own.
HxUcs hxviewCurrentUcs();
// Makes ucs current (axes are orthonormalised; false when they are parallel
// or zero); the one it replaces goes on the stack for UCS Previous.
bool hxviewSetUcs(const HxUcs& ucs);
bool hxviewPreviousUcs();
size_t hxviewUcsStackDepth();

// --- viewports and layouts ----------------------------------------------------
bool hxviewTileMode();
// Switches between tiled model space (true) and the paper-space layout.
void hxviewSetTileMode(bool tiled);
// In a layout: false = paper space itself is current (PSPACE), true = the
// last current floating viewport (MSPACE). false when there is none to enter.
bool hxviewEnterModelSpace(bool modelSpace);
// The active viewports of the present mode, current first.
std::vector<HxViewportInfo> hxviewViewports();
// Tiled configurations: 1 (single), 2 (side by side, or one above the other
// when horizontal), 3 (two on the left, one on the right), 4 (a grid). The
// current view goes to every new viewport.
bool hxviewSetTiledConfiguration(int count, bool horizontal = false);
// A floating viewport on the paper (paper coordinates) showing the model's
// current view scaled to fit. Returns its number, 0 when refused.
int hxviewAddFloatingViewport(const HxGePoint2d& lowerLeft, const HxGePoint2d& upperRight);
bool hxviewSetViewportFrozenLayers(int number, const std::vector<std::string>& layers);

// --- the drawing window ---------------------------------------------------------
// Its client size (the last known when there is no window).
void hxviewClientSize(int& width, int& height);
// The viewport under a client pixel, or 0.
int hxviewViewportAtPixel(int x, int y);
// A client pixel as a point of the current viewport in user coordinates.
void hxviewPixelToUser(int x, int y, double point[3]);
// A world point of the current space as client pixels of the current viewport.
bool hxviewWorldToPixel(const HxGePoint3d& world, double& x, double& y);

// Scrolls the current view by a fraction of its size, announcing it to the
// drawing window as scroll messages ending with SB_ENDSCROLL.
void hxviewScroll(bool horizontal, int lines);

// Binds the view variables and the drawing window's hooks; idempotent.
void hxviewInstall();

