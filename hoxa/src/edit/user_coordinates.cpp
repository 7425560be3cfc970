/*
 * Turns points, displacements and angles given in user coordinates into world or object
 * coordinates, reading the user matrix afresh on each call, so a changed coordinate system counts
 * from the next call on.
 */
#include "edit/user_coordinates.h"

#include <cmath>

#include "hoxa/coordinates.h"

namespace hoxa::edit {

namespace {

HxGeMatrix3d userToWorld() {
  HxGeMatrix3d matrix;
  hxdbUcsMatrix(matrix);
  return matrix;
}

}  // namespace

HxGePoint3d userPointToWorld(const hds_point point) { return userToWorld() * HxGePoint3d(point[0], point[1], point[2]); }

HxGeVector3d userVectorToWorld(const hds_point displacement) {
  return userToWorld().applyToVector(HxGeVector3d(displacement[0], displacement[1], displacement[2]));
}

HxGeVector3d userNormal() { return userToWorld().linearColumn(2).normal(); }

double userAngleToObjectAngle(double radians) {
  const HxGeMatrix3d matrix = userToWorld();
  const HxGeVector3d normal = matrix.linearColumn(2).normal();
  const HxGeVector3d objectX = hxgeArbitraryXAxis(normal);
  const HxGeVector3d objectY = normal.crossProduct(objectX);
  const HxGeVector3d userX = matrix.linearColumn(0);
  // With the user axes turned 90 degrees about world Z, objectX is world X and atan2(1, 0) adds a
  // quarter turn.
  return radians + std::atan2(userX.dotProduct(objectY), userX.dotProduct(objectX));
}

}  // namespace hoxa::edit
