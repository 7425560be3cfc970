// Drawing commands: LINE, CIRCLE and BLOCKREF (a reference to a block of
// the drawing). Points are asked for in user coordinates and stored in world
// coordinates; what is drawn lies in the user XY plane.
#include <cmath>
#include <string>

#include "edit/edit_support.h"
#include "edit/user_coordinates.h"
#include "hoxa/commandline.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"

namespace {

using hoxa::edit::userPointToWorld;

// Draws a chain in which each new point ends one line and starts the next, so three points give
// two lines. Each line is appended at once, and a later cancel does not take it back here.
int lineCommand() {
  hds_point from;
  int status = hds_getpoint(nullptr, "\nSpecify first point: ", from);
  if (status != RTNORM) return status == RTNONE ? RTNORM : RTCAN;
  for (;;) {
    hds_point to;
    status = hds_getpoint(from, "\nSpecify next point: ", to);
    if (status == RTNONE) return RTNORM;
    if (status != RTNORM) return RTCAN;
    // Only the line's own points are converted; from stays in user coordinates because it is the
    // base point of the next prompt.
    auto* line = new HxDbLine(userPointToWorld(from), userPointToWorld(to));
    line->setNormal(hoxa::edit::userNormal());
    // appendToCurrentSpace closes the line or, on failure, deletes it, so the pointer must not be
    // used after this call.
    hoxa::edit::appendToCurrentSpace(line);
    for (int i = 0; i < 3; ++i) from[i] = to[i];
  }
}

int circleCommand() {
  hds_point center;
  if (hds_getpoint(nullptr, "\nSpecify center point for circle: ", center) != RTNORM) return RTCAN;
  double radius = 0.0;
  hds_initget(HDS_RSG_NONULL | HDS_RSG_NOZERO | HDS_RSG_NONEG, nullptr);
  if (hds_getreal("\nSpecify radius of circle: ", &radius) != RTNORM) return RTCAN;
  hoxa::edit::appendToCurrentSpace(new HxDbCircle(userPointToWorld(center), hoxa::edit::userNormal(), radius));
  return RTNORM;
}

int blockRefCommand() {
  char name[HDS_MAX_STRING + 1];
  if (hds_getstring(0, "\nEnter block name: ", name) != RTNORM || name[0] == '\0') return RTCAN;
  HxDbDatabase* db = hxdbCurDwg();
  if (db == nullptr) return RTERROR;
  HxDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, HxDb::kForRead) != Hoxa::eOk) return RTERROR;
  HxDbObjectId blockId;
  const bool found = table->getAt(name, blockId) == Hoxa::eOk;
  // Closed before the result is looked at, so that no return below leaves the table open.
  table->close();
  // A name starting with '*' is refused even if the table has it, with the same message as a
  // missing block.
  if (!found || name[0] == '*') {
    hxcmdPrint(std::string("\nBlock \"") + name + "\" not found.");
    return RTERROR;
  }
  hds_point at;
  if (hds_getpoint(nullptr, "\nSpecify insertion point: ", at) != RTNORM) return RTCAN;
  double scale = 1.0;
  // Unlike the radius of CIRCLE, the factor may be left empty, which gives 1 below, and
  // HDS_RSG_NONEG is not asked for either.
  hds_initget(HDS_RSG_NOZERO, nullptr);
  int status = hds_getreal("\nEnter scale factor <1>: ", &scale);
  if (status == RTCAN) return RTCAN;
  if (status != RTNORM) scale = 1.0;
  double degrees = 0.0;
  status = hds_getreal("\nSpecify rotation angle <0>: ", &degrees);
  if (status == RTCAN) return RTCAN;
  if (status != RTNORM) degrees = 0.0;
  auto* reference = new HxDbBlockReference(userPointToWorld(at), blockId);
  reference->setNormal(hoxa::edit::userNormal());
  reference->setScaleFactors(HxGeVector3d(scale, scale, scale));
  // The answer is turned into radians first, so 90 becomes about 1.5708, and only then from the
  // user's angle into the object's.
  reference->setRotation(hoxa::edit::userAngleToObjectAngle(degrees * M_PI / 180.0));
  hoxa::edit::appendToCurrentSpace(reference);
  return RTNORM;
}

const HxHostCommand kDrawingCommands[] = {
    {"LINE", lineCommand, HX_HOST_CMD_MODAL},
    {"CIRCLE", circleCommand, HX_HOST_CMD_MODAL},
    {"BLOCKREF", blockRefCommand, HX_HOST_CMD_MODAL},
};
// Constructing this object at static initialisation hands the table over. The count is computed
// from the array, so a new command needs only its row.
const HxHostCommandRegistrar kRegisterDrawingCommands(kDrawingCommands,
                                                      sizeof kDrawingCommands / sizeof kDrawingCommands[0]);

}  // namespace
