/*
 * Inverts a 4x4 matrix by Gauss-Jordan elimination, applying the same row operations to a working
 * copy and to a matrix that has to start as the identity.
 */
#include <cmath>
#include <utility>

#include "hoxa/geometry.h"

bool HxGeMatrix3d::inverse(HxGeMatrix3d& result, double singularThreshold) const {
  double a[4][4];
  HxGeMatrix3d inv;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      // The largest entry on or below the diagonal becomes the pivot, which keeps rounding errors
      // small.
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
        pivot = row;
      }
    }
    // Written as a negated comparison so that a NaN pivot also counts as singular.
    if (!(std::fabs(a[pivot][col]) > singularThreshold)) {
      return false;
    }
    if (pivot != col) {
      for (int j = 0; j < 4; ++j) {
        std::swap(a[pivot][j], a[col][j]);
        std::swap(inv.m[pivot][j], inv.m[col][j]);
      }
    }
    const double scale = 1.0 / a[col][col];
    for (int j = 0; j < 4; ++j) {
      a[col][j] *= scale;
      inv.m[col][j] *= scale;
    }
    for (int row = 0; row < 4; ++row) {
      if (row == col || a[row][col] == 0.0) {
        continue;
      }
      // Held in a variable because the loop overwrites a[row][col] while later columns still need
      // it.
      const double factor = a[row][col];
      for (int j = 0; j < 4; ++j) {
        a[row][j] -= factor * a[col][j];
        inv.m[row][j] -= factor * inv.m[col][j];
      }
    }
  }
  // Written only on success, so a singular matrix leaves result unchanged, and result may be the
  // matrix being inverted.
  result = inv;
  return true;
}
