#pragma once
// The view record the overlay is drawn from: what the host's view variables
// say, the interactive rotation and the display-state flags. One instance
// serves the whole module.
#include <cstdint>

#include "hoxa/db_object_id.h"
#include "hoxa/geometry.h"
#include "zentrix/view/render_mode.h"

namespace zentrix {

struct ViewState {
  // CVPORT as the host reads it now.
  ViewState();
  // Without asking the host.
  explicit ViewState(std::int32_t currentViewport) : cvport(currentViewport) {}

  RenderMode mode = kRender;
  // World coordinates; the direction also points light 0 at the scene.
  HxGeVector3d viewDirection{0.0, 0.0, 1.0};
  HxGePoint3d viewCentre{0.0, 0.0, 0.0};
  double viewSize = 1.0;
  double viewTwist = 0.0;  // radians
  // Width and height of the current viewport in pixels; z unused.
  HxGePoint3d screenSize{0.0, 0.0, 0.0};
  // 1 is paper space itself.
  std::int32_t cvport = 2;
  // Paper-space viewport number 1, looked up once per drawing.
  HxDbObjectId paperViewportId;

  // The interactive rotation: about axis A, then axis B, around the centre.
  HxGeVector3d axisA{1.0, 0.0, 0.0};
  HxGeVector3d axisB{0.0, 1.0, 0.0};
  double angleB = 0.0;  // degrees
  double angleA = 0.0;  // degrees
  HxGePoint3d rotationCentre{0.0, 0.0, 0.0};
  HxGePoint3d pickedCentre{0.0, 0.0, 0.0};

  std::int32_t overlayActive = 0;
  std::int32_t overlayStale = 0;
  // Nothing was printed on the host's prompt line since the last frame.
  std::int32_t promptClean = 1;
  std::int32_t preferencesDialogOpen = 0;
  std::int32_t autoAppend = 1;
  std::int32_t lightingOn = 0;
  std::int32_t projectionDirty = 0;
  // Nonzero: no frame is drawn and no display list rebuilt.
  std::int32_t suspendCount = 0;

  // Only render and hidden-line mode show the overlay's own picture.
  void activateOverlay(int flag);
  // Only an active overlay can go stale.
  void markOverlayStale(int flag);
  void suspend() { ++suspendCount; }
  // Debug builds stop at a resume without its suspend.
  void resume();
  bool suspended() const { return suspendCount != 0; }
};

// The module's single view record.
ViewState& viewState();
// Whether viewState() has made the state yet (making it asks the host).
bool viewStateMade();

// Drops what belonged to the previous drawing or view: the overlay is not
// active, the paper viewport is looked up again, nothing is suspended and no
// projection is pending.
void resetViewTransient();
// Takes the view from the host's view variables; a variable that cannot be
// read keeps its field.
void readViewFromHost();

}  // namespace zentrix
