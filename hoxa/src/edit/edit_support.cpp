#include "edit/edit_support.h"

#include "hoxa/db_block_table.h"
#include "hoxa/hds.h"
#include "hoxa/selection_set.h"
#include "hoxa/view.h"

namespace hoxa::edit {

namespace {

// The viewport number of paper space itself in a layout.
constexpr int kPaperSpaceViewport = 1;

}  // namespace

Hoxa::ErrorStatus appendToCurrentSpace(HxDbEntity* entity, HxDbObjectId* id) {
  HxDbDatabase* db = hxdbCurDwg();
  if (db == nullptr) {
    delete entity;
    return Hoxa::eNoDatabase;
  }
  // In a layout the floating viewports show model space; only paper space
  // itself draws on the paper.
  const bool paper = !hxviewTileMode() && hxviewCurrentViewport() == kPaperSpaceViewport;
  HxDbBlockTableRecord* space = nullptr;
  Hoxa::ErrorStatus status =
      hxdbOpenObject(space, paper ? db->paperSpaceId() : db->modelSpaceId(), HxDb::kForWrite);
  if (status != Hoxa::eOk) {
    delete entity;
    return status;
  }
  HxDbObjectId added;
  status = space->appendHxDbEntity(added, entity);
  space->close();
  if (status != Hoxa::eOk) {
    delete entity;
    return status;
  }
  entity->close();
  if (id != nullptr) *id = added;
  return Hoxa::eOk;
}

int selectEntities(std::vector<HxDbObjectId>& ids) {
  ids.clear();
  hds_name set;
  const int status = hds_ssget(nullptr, nullptr, nullptr, nullptr, set);
  if (status != RTNORM) return status;
  long length = 0;
  hds_sslength(set, &length);
  for (long i = 0; i < length; ++i) {
    hds_name entity;
    HxDbObjectId id;
    if (hds_ssname(set, i, entity) == RTNORM && hxdbGetObjectId(id, entity) == Hoxa::eOk) ids.push_back(id);
  }
  hds_ssfree(set);
  return RTNORM;
}

}  // namespace hoxa::edit
