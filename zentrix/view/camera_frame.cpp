/*
 * Builds the matrices of a view. A view direction and twist become three screen axes, the axes and
 * eye point become a world-to-eye matrix, and a window becomes an orthographic projection. The
 * functions share no state, so their results depend on the arguments alone.
 */
#include "zentrix/view/camera_frame.h"

#include <cmath>

namespace zentrix {
namespace {

constexpr double kVerticalViewLimit = 1e-10;

}  // namespace

CameraAxes cameraAxesFor(const HxGeVector3d& n, double twist) {
  const double r = std::sqrt(n.x * n.x + n.y * n.y);
  double u = 0.0;
  double v = 0.0;
  // Dividing by a vanishing r would spoil u and v, so a fixed horizontal direction stands in. For
  // n = (0, 0, 1) without twist, v = -1 gives x = (1, 0, 0) and y = (0, 1, 0).
  if (r <= kVerticalViewLimit) {
    v = n.z >= 0.0 ? -1.0 : 1.0;
  } else {
    u = n.x / r;
    v = n.y / r;
  }
  const double co = std::cos(twist);
  const double si = std::sin(twist);
  CameraAxes axes;
  axes.x = HxGeVector3d(n.z * u * si - v * co, u * co + n.z * v * si, -si * r);
  axes.y = HxGeVector3d(-(n.z * u * co + v * si), u * si - n.z * v * co, co * r);
  axes.z = HxGeVector3d(u * r, v * r, n.z);
  return axes;
}

Matrix4 viewMatrixFor(const CameraAxes& axes, const HxGePoint3d& eye) {
  const HxGeVector3d rows[3] = {axes.x, axes.y, axes.z};
  const HxGeVector3d eyeVector = eye - HxGePoint3d(0.0, 0.0, 0.0);
  Matrix4 view{};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) view[i][j] = rows[j][i];
    // Minus the eye's coordinate along each axis, so that the eye itself lands on the origin.
    view[3][j] = -rows[j].dotProduct(eyeVector);
  }
  view[3][3] = 1.0;
  return view;
}

Matrix4 orthographicMatrix(const ViewWindow& w) {
  const double width = w.right - w.left;
  const double height = w.top - w.bottom;
  const double depth = w.farPlane - w.nearPlane;
  Matrix4 o{};
  o[0][0] = 2.0 / width;
  o[1][1] = 2.0 / height;
  o[2][2] = -2.0 / depth;
  o[3][0] = -(w.right + w.left) / width;
  o[3][1] = -(w.top + w.bottom) / height;
  o[3][2] = -(w.farPlane + w.nearPlane) / depth;
  o[3][3] = 1.0;
  return o;
}

// With row vectors a acts first, then b.
Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 product{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a[i][k] * b[k][j];
      product[i][j] = sum;
    }
  }
  return product;
}

}  // namespace zentrix
