#pragma once
// The overlay's one projection matrix: the host's current view as an
// orthographic window times the view matrix, deep enough for the
// interactive rotation. Perspective views are never drawn.
#include "hoxa/geometry.h"
#include "zentrix/view/camera_frame.h"

namespace zentrix {

enum ProjectionStatus : int {
  kProjectionOk = 0,
  kNoViewDirection = -2,
  kNoScreenHeight = -3,
  kDegenerateWindow = -5,
  kNoPaperViewport = -6,
};

// From the view record as it is now.
int computeProjection(Matrix4& projection);

// Re-reads the view from the host, loads its projection (kept as it was
// when it cannot be computed), resets the model-view, lights the scene from
// the viewer and places the overlay. Nothing while the view is suspended.
void updateProjection();

// Loads the projection of the view record without re-reading the host: for
// zoom and pan, which change the record as they go.
void reloadProjection();

// The world point at the middle of the visible part of a floating viewport
// that the layout shows only partly; set by computeProjection.
const HxGePoint3d& visibleViewCentre();
void forgetVisibleViewCentre();

}  // namespace zentrix
