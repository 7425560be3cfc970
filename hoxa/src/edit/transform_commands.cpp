// Commands that move, turn, scale, mirror or copy the selected entities:
// COPY, ROTATE, SCALE and MIRROR (MOVE lives with the other edits). Points
// are asked for in user coordinates; turning and mirroring happen about the
// user Z axis, as the user sees the drawing.
#include <cmath>
#include <cstring>
#include <vector>

#include "edit/edit_support.h"
#include "edit/user_coordinates.h"
#include "hoxa/commandline.h"

namespace {

using hoxa::edit::changeEach;
using hoxa::edit::selectEntities;
using hoxa::edit::userPointToWorld;

constexpr double kDegrees = M_PI / 180.0;

// The selection and then a base point; RTNORM when both were given.
int selectWithBasePoint(std::vector<HxDbObjectId>& ids, const char* prompt, hds_point base) {
  const int status = selectEntities(ids);
  if (status != RTNORM) return status == RTCAN ? RTCAN : RTNONE;
  if (ids.empty()) return RTNONE;
  return hds_getpoint(nullptr, prompt, base) == RTNORM ? RTNORM : RTCAN;
}

// What a command answers when the selection or base point ended it early.
int endedEarly(int status) { return status == RTCAN ? RTCAN : RTNORM; }

void copyEach(const std::vector<HxDbObjectId>& ids, const HxGeMatrix3d& transform) {
  for (HxDbObjectId id : ids) {
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) != Hoxa::eOk) continue;
    hoxa::edit::copyEntity(*entity, transform);
    entity->close();
  }
}

int copyCommand() {
  std::vector<HxDbObjectId> ids;
  hds_point base;
  int status = selectWithBasePoint(ids, "\nSpecify base point or displacement: ", base);
  if (status != RTNORM) return endedEarly(status);
  hds_point target;
  status = hds_getpoint(base, "\nSpecify second point or <use first point as displacement>: ", target);
  if (status == RTCAN) return RTCAN;
  if (status != RTNORM) {
    copyEach(ids, HxGeMatrix3d::translation(hoxa::edit::userVectorToWorld(base)));
    return RTNORM;
  }
  // Every further point makes one more copy, until Enter.
  for (;;) {
    hds_point offset;
    for (int i = 0; i < 3; ++i) offset[i] = target[i] - base[i];
    copyEach(ids, HxGeMatrix3d::translation(hoxa::edit::userVectorToWorld(offset)));
    status = hds_getpoint(base, "\nSpecify second point or <exit>: ", target);
    if (status == RTCAN) return RTCAN;
    if (status != RTNORM) return RTNORM;
  }
}

int rotateCommand() {
  std::vector<HxDbObjectId> ids;
  hds_point base;
  int status = selectWithBasePoint(ids, "\nSpecify base point: ", base);
  if (status != RTNORM) return endedEarly(status);
  double degrees = 0.0;
  hds_initget(HDS_RSG_NONULL, nullptr);
  if (hds_getreal("\nSpecify rotation angle: ", &degrees) != RTNORM) return RTCAN;
  const HxGeMatrix3d turn =
      HxGeMatrix3d::rotation(degrees * kDegrees, hoxa::edit::userNormal(), userPointToWorld(base));
  changeEach(ids, [&](HxDbEntity& e) { return e.transformBy(turn) == Hoxa::eOk; });
  return RTNORM;
}

int scaleCommand() {
  std::vector<HxDbObjectId> ids;
  hds_point base;
  int status = selectWithBasePoint(ids, "\nSpecify base point: ", base);
  if (status != RTNORM) return endedEarly(status);
  double factor = 1.0;
  hds_initget(HDS_RSG_NONULL | HDS_RSG_NOZERO | HDS_RSG_NONEG, nullptr);
  if (hds_getreal("\nSpecify scale factor: ", &factor) != RTNORM) return RTCAN;
  const HxGeMatrix3d scale = HxGeMatrix3d::scaling(factor, userPointToWorld(base));
  changeEach(ids, [&](HxDbEntity& e) { return e.transformBy(scale) == Hoxa::eOk; });
  return RTNORM;
}

int mirrorCommand() {
  std::vector<HxDbObjectId> ids;
  hds_point first;
  int status = selectWithBasePoint(ids, "\nSpecify first point of mirror line: ", first);
  if (status != RTNORM) return endedEarly(status);
  hds_point second;
  if (hds_getpoint(first, "\nSpecify second point of mirror line: ", second) != RTNORM) return RTCAN;
  const HxGePoint3d from = userPointToWorld(first);
  const HxGeVector3d along = userPointToWorld(second) - from;
  const HxGeVector3d across = along.crossProduct(hoxa::edit::userNormal());
  if (across.length() == 0.0) {
    hxcmdPrint("\nThe mirror line needs two different points.");
    return RTERROR;
  }
  hds_initget(0, "Yes No");
  char answer[HDS_MAX_STRING + 1] = "No";
  status = hds_getkword("\nErase source objects? [Yes/No] <N>: ", answer);
  if (status == RTCAN) return RTCAN;
  const bool eraseSource = status == RTNORM && std::strcmp(answer, "Yes") == 0;
  const HxGeMatrix3d mirror = HxGeMatrix3d::mirroring(from, across);
  // The mirror image is always a new entity; the source goes if asked to.
  copyEach(ids, mirror);
  if (eraseSource) changeEach(ids, [](HxDbEntity& e) { return e.erase(true) == Hoxa::eOk; });
  return RTNORM;
}

const HxHostCommand kTransformCommands[] = {
    {"COPY", copyCommand, HX_HOST_CMD_MODAL},
    {"ROTATE", rotateCommand, HX_HOST_CMD_MODAL},
    {"SCALE", scaleCommand, HX_HOST_CMD_MODAL},
    {"MIRROR", mirrorCommand, HX_HOST_CMD_MODAL},
};
const HxHostCommandRegistrar kRegisterTransformCommands(kTransformCommands,
                                                        sizeof kTransformCommands / sizeof kTransformCommands[0]);

}  // namespace
