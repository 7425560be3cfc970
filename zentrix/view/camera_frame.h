#pragma once
// The camera of a view in world coordinates and the matrices built from it.
// Matrices here are 4x4 row-major arrays in the row-vector convention
// (p' = p·M), which is also the memory order OpenGL loads unchanged.
#include <array>

#include "hoxa/geometry.h"

namespace zentrix {

using Matrix4 = std::array<std::array<double, 4>, 4>;

struct CameraAxes {
  HxGeVector3d x;  // the screen's right
  HxGeVector3d y;  // the screen's up
  HxGeVector3d z;  // toward the viewer
};

// Screen axes for a unit view direction and a twist in radians. A direction
// straight along world Z has no horizontal part to orient by; the screen's up
// then follows world Y for a view from above and its mirror from below.
CameraAxes cameraAxesFor(const HxGeVector3d& unitDirection, double twist);

// World to eye coordinates: the inverse of the frame whose rows are the axes
// and whose origin is the eye point.
Matrix4 viewMatrixFor(const CameraAxes& axes, const HxGePoint3d& eye);

struct ViewWindow {
  double left;
  double right;
  double bottom;
  double top;
  double nearPlane;
  double farPlane;
};

// An orthographic projection of the window (callers make sure no extent is 0).
Matrix4 orthographicMatrix(const ViewWindow& window);

Matrix4 multiply(const Matrix4& a, const Matrix4& b);

}  // namespace zentrix
