#pragma once
// What the drawing and editing commands share.
#include <vector>

#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"

namespace hoxa::edit {

// Adds a new entity to the space the user works in and closes it; the
// entity is deleted when that fails.
Hoxa::ErrorStatus appendToCurrentSpace(HxDbEntity* entity, HxDbObjectId* id = nullptr);
// A copy of the entity (its vertices or faces with it), moved by the
// transform, added to the block record that owns the original. The
// original's reactors hear copied(); the drawing's hear the append.
Hoxa::ErrorStatus copyEntity(const HxDbEntity& original, const HxGeMatrix3d& transform, HxDbObjectId* id = nullptr);
// Runs the selection prompt; the entities chosen, or RTCAN / RTERROR.
int selectEntities(std::vector<HxDbObjectId>& ids);
// Opens each entity for write, runs the change and closes it; the number
// changed.
template <typename Change>
int changeEach(const std::vector<HxDbObjectId>& ids, Change change, bool openErased = false) {
  int changed = 0;
  for (HxDbObjectId id : ids) {
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, id, HxDb::kForWrite, openErased) != Hoxa::eOk) continue;
    if (change(*entity)) ++changed;
    entity->close();
  }
  return changed;
}

}  // namespace hoxa::edit
