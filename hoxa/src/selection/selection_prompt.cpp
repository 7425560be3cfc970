// hds_ssget: the selection prompt and the selection modes.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "cmd/answer_parsing.h"
#include "db/closed_on_exit.h"
#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/selection_set.h"
#include "selection/selection_store.h"

namespace {

using hoxa::selection::Members;

// The block record of the space the user works in.
HxDbObjectId currentSpace(HxDbDatabase* db) {
  resbuf value{};
  // Paper space needs both TILEMODE 0 and CVPORT 1. With TILEMODE 0 and CVPORT 2 the result is
  // model space, as it is when CVPORT cannot be read as a short.
  const bool paper = db->tilemode() == 0 && hds_getvar("CVPORT", &value) == RTNORM && value.type == RTSHORT &&
                     value.value.int16 == 1;
  return paper ? db->paperSpaceId() : db->modelSpaceId();
}

// Calls take(name, extents) for every live entity of a block record.
template <typename Take>
void forEachEntity(HxDbObjectId spaceId, Take take) {
  HxDbBlockTableRecord* space = nullptr;
  // A space that cannot be opened or iterated looks to the callers like an empty one.
  if (hxdbOpenObject(space, spaceId, HxDb::kForRead) != Hoxa::eOk) return;
  // Declared before the iterator, so it is destroyed after it: the iterator goes first, then the
  // space is closed.
  const hoxa::db::ClosedOnExit closeSpace(space);
  HxDbBlockTableRecordIterator* opened = nullptr;
  if (space->newIterator(opened) != Hoxa::eOk) return;
  const std::unique_ptr<HxDbBlockTableRecordIterator> iterator(opened);
  for (; !iterator->done(); iterator->step()) {
    HxDbEntity* entity = nullptr;
    if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
    const hoxa::db::ClosedOnExit closeEntity(entity);
    HxDbExtents extents;
    // An entity without extents is still passed on, with cleared ones: selectAll and selectLast
    // take it, while the window and pick tests skip empty boxes.
    if (entity->getGeomExtents(extents) != Hoxa::eOk) extents.clear();
    hds_name name;
    if (hxdbGetHdsName(name, entity->objectId()) == Hoxa::eOk) take(name, extents);
  }
}

void selectAll(HxDbObjectId spaceId, Members& found) {
  forEachEntity(spaceId, [&](const hds_name name, const HxDbExtents&) { hoxa::selection::addMember(found, name); });
}

void selectWindow(HxDbObjectId spaceId, const double* a, const double* b, bool crossing, Members& found) {
  // The corners may come in any order: (5,1) and (2,4) give x 2 to 5 and y 1 to 4.
  const double x0 = std::fmin(a[0], b[0]);
  const double x1 = std::fmax(a[0], b[0]);
  const double y0 = std::fmin(a[1], b[1]);
  const double y1 = std::fmax(a[1], b[1]);
  forEachEntity(spaceId, [&](const hds_name name, const HxDbExtents& e) {
    if (e.isEmpty()) return;
    const HxGePoint3d& lo = e.minPoint();
    const HxGePoint3d& hi = e.maxPoint();
    // Only the boxes are compared, in x and y, with the edges counting as in. For a window of x 2
    // to 5 and y 1 to 4, a box of x 4 to 7 and y 2 to 3 is not inside, as 7 > 5, but it touches,
    // as 4 <= 5 and 7 >= 2, so only a crossing takes it.
    const bool inside = lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1;
    const bool touching = lo.x <= x1 && hi.x >= x0 && lo.y <= y1 && hi.y >= y0;
    if (inside || (crossing && touching)) hoxa::selection::addMember(found, name);
  });
}

// The last entity is the one the block record's iterator yields last, so the whole space is walked
// and each name overwrites the one before. A first word still zero means that nothing was found.
void selectLast(HxDbObjectId spaceId, Members& found) {
  hds_name last = {0, 0};
  forEachEntity(spaceId, [&](const hds_name name, const HxDbExtents&) {
    last[0] = name[0];
    last[1] = name[1];
  });
  if (last[0] != 0) hoxa::selection::addMember(found, last);
}

// The entity whose box, widened by the pick aperture, holds the point; the
// smallest such box wins, so that an entity inside another's box can be had.
bool selectAt(HxDbObjectId spaceId, const double* point, Members& found) {
  double aperture = 0.01;
  resbuf value{};
  if (hds_getvar("VIEWSIZE", &value) == RTNORM && value.type == RTREAL && value.value.real > 0.0) {
    // The aperture follows the zoom: a VIEWSIZE of 9.0 gives 0.09. The fixed value above serves
    // when the variable cannot be read or is not positive.
    aperture = value.value.real * 0.01;
  }
  hds_name best = {0, 0};
  double bestArea = HUGE_VAL;
  forEachEntity(spaceId, [&](const hds_name name, const HxDbExtents& e) {
    if (e.isEmpty()) return;
    const HxGePoint3d& lo = e.minPoint();
    const HxGePoint3d& hi = e.maxPoint();
    if (point[0] < lo.x - aperture || point[0] > hi.x + aperture || point[1] < lo.y - aperture ||
        point[1] > hi.y + aperture) {
      return;
    }
    const double area = (hi.x - lo.x + aperture) * (hi.y - lo.y + aperture);
    // Strictly smaller, so among equal boxes the first one iterated stays.
    if (area < bestArea) {
      bestArea = area;
      best[0] = name[0];
      best[1] = name[1];
    }
  });
  if (best[0] == 0) return false;
  hoxa::selection::addMember(found, best);
  return true;
}

bool selectHandle(HxDbDatabase* db, const std::string& hex, Members& found) {
  // Sixteen hexadecimal digits fill 64 bits, so the length limit keeps strtoull from overflowing.
  if (hex.empty() || hex.size() > 16) return false;
  char* end = nullptr;
  const unsigned long long handle = std::strtoull(hex.c_str(), &end, 16);
  // The whole text must be a number: "1G" stops at the G and is refused.
  if (end == nullptr || *end != '\0') return false;
  hds_name name;
  if (hxdbGetHdsName(name, db->objectIdFromHandle(handle)) != Hoxa::eOk || !hoxa::selection::isLiveEntity(name)) {
    return false;
  }
  hoxa::selection::addMember(found, name);
  return true;
}

// Entities given as a value: a set or one entity name.
bool takeValue(const resbuf* value, Members& found) {
  if (value == nullptr) return false;
  // The name of an erased entity fails here and is then refused by the type test below.
  if (value->type == RTENAME && hoxa::selection::isLiveEntity(value->value.name)) {
    hoxa::selection::addMember(found, value->value.name);
    return true;
  }
  if (value->type != RTPICKS) return false;
  Members* set = hoxa::selection::findSet(value->value.name);
  if (set == nullptr) return false;
  for (const auto& member : *set) {
    if (hoxa::selection::isLiveEntity(member.name)) hoxa::selection::addMember(found, member.name);
  }
  // True even when the set is empty or none of its members is live: the value was understood, it
  // just adds nothing.
  return true;
}

bool askCorner(const char* prompt, double point[3]) { return hds_getpoint(nullptr, prompt, point) == RTNORM; }

// Accepts any abbreviation from shortest up to the full word: with "W" and "WINDOW", "WIN"
// matches, while "WINDOWS" differs at the terminator of full. The text must be in upper case
// already.
bool matches(const std::string& upper, const char* shortest, const char* full) {
  return upper.size() >= std::strlen(shortest) && std::strncmp(full, upper.c_str(), upper.size()) == 0;
}

// Reads answers until Enter; RTCAN on Escape.
int interactiveSelection(HxDbDatabase* db, Members& selection) {
  const HxDbObjectId space = currentSpace(db);
  bool removing = false;
  for (;;) {
    HxPromptAnswer answer = hxcmdReadAnswer(removing ? "\nRemove objects: " : "\nSelect objects: ", true, false);
    // Filled afresh for each answer, so the count printed below covers this answer alone.
    Members found;
    bool understood = true;
    switch (answer.kind) {
      case HxPromptAnswer::kCancel:
        return RTCAN;
      case HxPromptAnswer::kEnter:
        return RTNORM;
      case HxPromptAnswer::kPick:
        selectAt(space, answer.point, found);
        break;
      case HxPromptAnswer::kExpression:
      case HxPromptAnswer::kValue:
        understood = takeValue(answer.value, found);
        // A value that is no entity or set may still be a point, which then works like a pick at
        // that place.
        if (!understood && answer.value != nullptr &&
            (answer.value->type == RT3DPOINT || answer.value->type == RTPOINT)) {
          understood = true;
          selectAt(space, answer.value->value.point, found);
        }
        break;
      case HxPromptAnswer::kText: {
        const std::string upper = hxcmd::upperCase(answer.text);
        double point[3] = {0, 0, 0};
        double other[3] = {0, 0, 0};
        if (!upper.empty() && upper[0] == '#') {
          understood = selectHandle(db, upper.substr(1), found);
        } else if (upper == "ALL") {
          // ALL has to be spelled out, since a lone A means Add further down.
          selectAll(space, found);
        } else if (matches(upper, "W", "WINDOW") || matches(upper, "C", "CROSSING")) {
          // A corner that is not given ends the whole prompt with RTCAN, not just this answer, and
          // the caller then drops what was gathered so far.
          if (!askCorner("\nFirst corner: ", point) || !askCorner("\nOther corner: ", other)) return RTCAN;
          selectWindow(space, point, other, upper[0] == 'C', found);
        } else if (matches(upper, "L", "LAST")) {
          selectLast(space, found);
        } else if (matches(upper, "P", "PREVIOUS")) {
          for (const auto& member : hoxa::selection::previousSelection()) {
            // Entities may have been erased since that selection was made.
            if (hoxa::selection::isLiveEntity(member.name)) hoxa::selection::addMember(found, member.name);
          }
        } else if (matches(upper, "R", "REMOVE")) {
          removing = true;
          // Changes only the mode and the next prompt; continue skips the "found" report.
          continue;
        } else if (matches(upper, "A", "ADD")) {
          removing = false;
          continue;
        } else if (hxcmd::parsePoint(answer.text, nullptr, point)) {
          // Points are tried after the keywords, so a text that matches a keyword is not parsed as
          // a point.
          selectAt(space, point, found);
        } else {
          understood = false;
        }
        break;
      }
    }
    if (!understood) {
      hxcmdPrint("\n*Invalid selection*\nExpects a point or Window/Crossing/ALL/Last/Previous/Add/Remove/#handle");
      continue;
    }
    std::size_t changed = 0;
    if (removing) {
      // One pass over the selection instead of a search for each entity removed.
      changed = selection.removeAll(found);
    } else {
      // Entities selected before are counted as found but not added twice.
      for (const auto& member : found) changed += selection.add(member.name) ? 1 : 0;
    }
    hxcmdPrint("\n" + std::to_string(found.size()) + " found" +
               (removing ? ", " + std::to_string(changed) + " removed" : ""));
  }
}

}  // namespace

// A null mode asks the user. Otherwise mode is X, W, C, L or P in either case, and W and C need
// both points, read as arrays of doubles of which x and y are used. A filter is answered with
// RTERROR, and result is written only on success.
extern "C" int hds_ssget(const char* mode, const void* pt1, const void* pt2, const struct resbuf* filter,
                         hds_name result) {
  if (result == nullptr || filter != nullptr) return RTERROR;
  HxDbDatabase* db = hxdbCurDwg();
  if (db == nullptr) return RTERROR;
  Members selection;
  const std::string m = mode != nullptr ? hxcmd::upperCase(mode) : std::string();
  const auto* a = static_cast<const double*>(pt1);
  const auto* b = static_cast<const double*>(pt2);
  if (mode == nullptr) {
    const int status = interactiveSelection(db, selection);
    if (status != RTNORM) return status;
  } else if (m == "X") {
    // X covers both spaces, whichever one is current; the other modes here that search the drawing
    // look only in the current space.
    selectAll(db->modelSpaceId(), selection);
    selectAll(db->paperSpaceId(), selection);
  } else if ((m == "W" || m == "C") && a != nullptr && b != nullptr) {
    selectWindow(currentSpace(db), a, b, m == "C", selection);
  } else if (m == "L") {
    selectLast(currentSpace(db), selection);
  } else if (m == "P") {
    for (const auto& member : hoxa::selection::previousSelection()) {
      if (hoxa::selection::isLiveEntity(member.name)) hoxa::selection::addMember(selection, member.name);
    }
  } else {
    return RTERROR;
  }
  // An empty selection is an error and leaves the previous one as it was; pressing Enter at once
  // ends here too.
  if (selection.empty()) return RTERROR;
  // Copied before the move below empties selection. It is kept even if createSet then fails for
  // too many sets.
  hoxa::selection::previousSelection() = selection;
  return hoxa::selection::createSet(std::move(selection), result) ? RTNORM : RTERROR;
}
