#pragma once
// Prompts answer in the current user coordinate system; the database keeps
// world coordinates. These turn answers into what an entity stores.
#include "hoxa/geometry.h"
#include "hoxa/hds.h"

namespace hoxa::edit {

HxGePoint3d userPointToWorld(const hds_point point);
// A displacement: turned with the user axes, not moved by their origin.
HxGeVector3d userVectorToWorld(const hds_point displacement);
// The user Z axis: the normal of anything drawn in the user XY plane.
HxGeVector3d userNormal();
// A rotation typed against the user X axis as the angle an entity with the
// user normal stores, measured from the X axis of its object coordinates.
double userAngleToObjectAngle(double radians);

}  // namespace hoxa::edit
