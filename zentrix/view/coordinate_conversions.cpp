/*
 * Passes points and directions to the host for conversion between its coordinate systems. The
 * named functions differ only in the pair of system codes they hand to one helper, which writes
 * the result back only on success; the record version unpacks its point first and then takes the
 * same path.
 */
#include "zentrix/view/coordinate_conversions.h"

#include "hoxa/coordinates.h"

namespace zentrix {
namespace {

bool convert(HxGePoint3d& point, int fromSystem, int toSystem, bool displacement) {
  resbuf from{};
  from.type = RTSHORT;
  from.value.int16 = static_cast<int16_t>(fromSystem);
  resbuf to{};
  to.type = RTSHORT;
  to.value.int16 = static_cast<int16_t>(toSystem);
  const hds_point in = {point.x, point.y, point.z};
  hds_point out = {0.0, 0.0, 0.0};
  if (hds_trans(in, &from, &to, displacement ? 1 : 0, out) != RTNORM) return false;
  point = HxGePoint3d(out[0], out[1], out[2]);
  return true;
}

}  // namespace

bool userToWorld(resbuf& value, bool displacement) {
  const HdsValueKind kind = hds_valueKind(value.type);
  if (kind != HDS_VALUE_POINT3D && kind != HDS_VALUE_POINT2D) return false;
  // A 2-D value enters with z = 0, whatever its third slot holds.
  HxGePoint3d point(value.value.point[0], value.value.point[1],
                    kind == HDS_VALUE_POINT3D ? value.value.point[2] : 0.0);
  if (!userToWorld(point, displacement)) return false;
  value.value.point[0] = point.x;
  value.value.point[1] = point.y;
  // Written for 2-D records too, whose type stays as it was: in a tilted user system the world
  // point can have a height.
  value.value.point[2] = point.z;
  return true;
}

bool userToWorld(HxGePoint3d& point, bool displacement) { return convert(point, HDS_USER, HDS_WORLD, displacement); }
bool worldToUser(HxGePoint3d& point, bool displacement) { return convert(point, HDS_WORLD, HDS_USER, displacement); }
bool worldToDisplay(HxGePoint3d& point, bool displacement) {
  return convert(point, HDS_WORLD, HDS_DISPLAY, displacement);
}
bool displayToWorld(HxGePoint3d& point, bool displacement) {
  return convert(point, HDS_DISPLAY, HDS_WORLD, displacement);
}
bool paperToDisplay(HxGePoint3d& point, bool displacement) {
  return convert(point, HDS_PAPER_DISPLAY, HDS_DISPLAY, displacement);
}

}  // namespace zentrix
