// Editing commands: ERASE, OOPS, MOVE, CHPROP, CHANGE, and U, UNDO and REDO.
#include <cstring>
#include <string>
#include <vector>

#include "cmd/answer_parsing.h"
#include "edit/edit_support.h"
#include "edit/user_coordinates.h"
#include "hoxa/commandline.h"
#include "hoxa/db_curves.h"
#include "hoxa/host/edit_history.h"

namespace {

using hoxa::edit::changeEach;
using hoxa::edit::selectEntities;

// What the last ERASE took, for OOPS.
std::vector<HxDbObjectId>& lastErased() {
  // A function-local static, created on first use: one list serves the whole program, whichever
  // drawing is current.
  static std::vector<HxDbObjectId> ids;
  return ids;
}

int eraseCommand() {
  std::vector<HxDbObjectId> ids;
  const int status = selectEntities(ids);
  // Anything but a cancel, such as an empty selection, ends the command normally. MOVE, CHPROP and
  // CHANGE treat the status the same way.
  if (status != RTNORM) return status == RTCAN ? RTCAN : RTNORM;
  changeEach(ids, [](HxDbEntity& e) { return e.erase(true) == Hoxa::eOk; });
  // Replaces the list, so OOPS reaches back one ERASE only. A selection that failed has returned
  // above and leaves the earlier list in place.
  lastErased() = ids;
  return RTNORM;
}

int oopsCommand() {
  changeEach(lastErased(), [](HxDbEntity& e) { return e.erase(false) == Hoxa::eOk; }, true);
  // Emptied so that a second OOPS has nothing to act on.
  lastErased().clear();
  return RTNORM;
}

int moveCommand() {
  std::vector<HxDbObjectId> ids;
  const int status = selectEntities(ids);
  if (status != RTNORM) return status == RTCAN ? RTCAN : RTNORM;
  hds_point base;
  hds_point target;
  if (hds_getpoint(nullptr, "\nBase point or displacement: ", base) != RTNORM) return RTCAN;
  const int second = hds_getpoint(base, "\nSecond point of displacement: ", target);
  // Only a cancel stops the command here, since Enter is a valid answer to the second prompt.
  if (second == RTCAN) return RTCAN;
  // Enter at the second point takes the first as the displacement.
  hds_point offset;
  // From (1,2,0) to (4,6,0) the offset is (3,4,0); with Enter at the second prompt it is (1,2,0)
  // itself.
  for (int i = 0; i < 3; ++i) offset[i] = second == RTNORM ? target[i] - base[i] : base[i];
  // The offset is a displacement, so it goes through the vector conversion; the origin of the user
  // coordinates must not be added to it.
  const HxGeMatrix3d move = HxGeMatrix3d::translation(hoxa::edit::userVectorToWorld(offset));
  changeEach(ids, [&](HxDbEntity& e) { return e.transformBy(move) == Hoxa::eOk; });
  return RTNORM;
}

// "BYLAYER", "BYBLOCK" or an index 1-255.
bool parseColor(const std::string& text, int16_t& index) {
  const std::string upper = hxcmd::upperCase(text);
  if (upper == "BYLAYER") {
    index = HxCmColor::kByLayer;
    return true;
  }
  if (upper == "BYBLOCK") {
    index = HxCmColor::kByBlock;
    return true;
  }
  int value = 0;
  // "7" gives 7, while "0", "256" and "red" return false and leave index untouched. The two
  // special colours can be had by name only.
  if (!hxcmd::parseInteger(text, value) || value < 1 || value > 255) return false;
  index = static_cast<int16_t>(value);
  return true;
}

// Asks for colour and layer changes until Enter.
int changeProperties(const std::vector<HxDbObjectId>& ids) {
  for (;;) {
    hds_initget(0, "Color LAyer");
    char keyword[HDS_MAX_STRING + 1];
    const int asked = hds_getkword("\nEnter property to change [Color/LAyer]: ", keyword);
    if (asked == RTCAN) return RTCAN;
    // Enter is the regular way out of the loop. Changes are applied as soon as they are answered,
    // so a cancel at a later prompt leaves the earlier ones in place.
    if (asked != RTNORM) return RTNORM;
    char value[HDS_MAX_STRING + 1];
    // Compares with the exact spelling given to hds_initget. Everything else is taken as the
    // layer, so a third keyword would need its own branch.
    if (std::strcmp(keyword, "Color") == 0) {
      if (hds_getstring(0, "\nNew color [BYLAYER/BYBLOCK or 1-255]: ", value) != RTNORM) return RTCAN;
      int16_t index = 0;
      if (!parseColor(value, index)) {
        hxcmdPrint("\nA colour is BYLAYER, BYBLOCK or a number from 1 to 255.");
        continue;
      }
      changeEach(ids, [&](HxDbEntity& e) { return e.setColorIndex(static_cast<uint16_t>(index)) == Hoxa::eOk; });
    } else {
      if (hds_getstring(0, "\nNew layer: ", value) != RTNORM) return RTCAN;
      const int changed = changeEach(ids, [&](HxDbEntity& e) { return e.setLayer(value) == Hoxa::eOk; });
      // The message rests on the count: it appears when no entity took the layer. An empty
      // selection gives 0 as well, hence the second test.
      if (changed == 0 && !ids.empty()) hxcmdPrint(std::string("\nLayer \"") + value + "\" does not exist.");
    }
  }
}

int chpropCommand() {
  std::vector<HxDbObjectId> ids;
  const int status = selectEntities(ids);
  if (status != RTNORM) return status == RTCAN ? RTCAN : RTNORM;
  return changeProperties(ids);
}

// The change point: a line's nearer end moves to it; a circle's radius
// reaches it (measured in the circle's plane). Other kinds stay as they are.
bool changeToPoint(HxDbEntity& entity, const HxGePoint3d& point) {
  if (auto* line = HxDbLine::cast(&entity)) {
    const HxGePoint3d start = line->startPoint();
    const HxGePoint3d end = line->endPoint();
    // For a line from (0,0,0) to (10,0,0) and the point (3,4,0) the distances are 5 and about
    // 8.06, so the start moves. At equal distances the start moves too.
    if ((point - start).length() <= (point - end).length()) return line->setStartPoint(point) == Hoxa::eOk;
    return line->setEndPoint(point) == Hoxa::eOk;
  }
  if (auto* circle = HxDbCircle::cast(&entity)) {
    HxGeVector3d offset = point - circle->center();
    const HxGeVector3d normal = circle->normal();
    // Removes the part of the offset along the normal, which works for a normal of length 1. With
    // the normal (0,0,1), an offset of (3,4,7) becomes (3,4,0) and the radius 5.
    offset -= normal * offset.dotProduct(normal);
    const double radius = offset.length();
    // A point on the circle's axis would give radius 0; the circle is then left alone and counts
    // as unchanged.
    return radius > 0.0 && circle->setRadius(radius) == Hoxa::eOk;
  }
  return false;
}

int changeCommand() {
  std::vector<HxDbObjectId> ids;
  const int status = selectEntities(ids);
  if (status != RTNORM) return status == RTCAN ? RTCAN : RTNORM;
  hds_initget(0, "Properties");
  hds_point point;
  const int asked = hds_getpoint(nullptr, "\nSpecify change point or [Properties]: ", point);
  // Properties is the only keyword offered, so the answer need not be compared.
  if (asked == RTKWORD) return changeProperties(ids);
  if (asked == RTCAN) return RTCAN;
  if (asked != RTNORM) return RTNORM;
  const HxGePoint3d target = hoxa::edit::userPointToWorld(point);
  changeEach(ids, [&](HxDbEntity& e) { return changeToPoint(e, target); });
  return RTNORM;
}

// Undoes up to steps groups, naming each one, and stops at the first undo that fails. Asking for
// more than there are is not an error: the message appears and the result is still RTNORM.
int undoSteps(int steps) {
  HxEdUndoHistory* history = HxEdUndoHistory::of(hxdbCurDwg());
  if (history == nullptr) return RTERROR;
  for (int i = 0; i < steps; ++i) {
    const char* name = history->lastGroupName();
    // Copied before the undo, because afterwards the group is no longer the last one and its name
    // may be gone.
    const std::string undone = name != nullptr ? name : "";
    if (history->undo() != Hoxa::eOk) {
      hxcmdPrint("\nEverything has been undone");
      break;
    }
    hxcmdPrint("\n" + (undone.empty() ? std::string("Group") : undone));
  }
  return RTNORM;
}

int uCommand() { return undoSteps(1); }

int undoCommand() {
  int steps = 1;
  hds_initget(HDS_RSG_NOZERO | HDS_RSG_NONEG, nullptr);
  const int status = hds_getint("\nEnter the number of operations to undo <1>: ", &steps);
  if (status == RTCAN) return RTCAN;
  // Sets the default shown in the prompt explicitly, without relying on what hds_getint left in
  // steps.
  if (status == RTNONE) steps = 1;
  if (status != RTNORM && status != RTNONE) return RTERROR;
  return undoSteps(steps);
}

int redoCommand() {
  HxEdUndoHistory* history = HxEdUndoHistory::of(hxdbCurDwg());
  if (history == nullptr) return RTERROR;
  if (history->redo() != Hoxa::eOk) hxcmdPrint("\nNothing to redo");
  return RTNORM;
}

const HxHostCommand kEditCommands[] = {
    {"ERASE", eraseCommand, HX_HOST_CMD_MODAL}, {"OOPS", oopsCommand, HX_HOST_CMD_MODAL},
    {"MOVE", moveCommand, HX_HOST_CMD_MODAL},   {"CHPROP", chpropCommand, HX_HOST_CMD_MODAL},
    {"CHANGE", changeCommand, HX_HOST_CMD_MODAL},
    {"U", uCommand, HX_HOST_CMD_MODAL},         {"UNDO", undoCommand, HX_HOST_CMD_MODAL},
    {"REDO", redoCommand, HX_HOST_CMD_MODAL},
};
// Registers the table when the program's statics are initialised; kEditCommands has to be defined
// above it, as its size is taken here.
const HxHostCommandRegistrar kRegisterEditCommands(kEditCommands, sizeof kEditCommands / sizeof kEditCommands[0]);

}  // namespace
