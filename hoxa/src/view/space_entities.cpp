#include "view/space_entities.h"

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"

namespace hoxa::view {

bool forEachEntity(HxDbDatabase* database, bool paperSpace, const std::function<bool(HxDbEntity&)>& visit) {
  if (database == nullptr) return false;
  HxDbBlockTableRecord* space = nullptr;
  const HxDbObjectId spaceId = paperSpace ? database->paperSpaceId() : database->modelSpaceId();
  if (hxdbOpenObject(space, spaceId, HxDb::kForRead) != Hoxa::eOk || space == nullptr) return false;
  HxDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator) != Hoxa::eOk || iterator == nullptr) {
    space->close();
    return false;
  }
  for (; !iterator->done(); iterator->step()) {
    HxDbEntity* entity = nullptr;
    if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk || entity == nullptr) continue;
    const bool goOn = visit(*entity);
    entity->close();
    if (!goOn) break;
  }
  delete iterator;
  space->close();
  return true;
}

HxDbExtents spaceExtents(HxDbDatabase* database, bool paperSpace) {
  HxDbExtents all;
  forEachEntity(database, paperSpace, [&all](HxDbEntity& entity) {
    HxDbExtents one;
    if (entity.getGeomExtents(one) == Hoxa::eOk) all.addExt(one);
    return true;
  });
  return all;
}

}  // namespace hoxa::view
