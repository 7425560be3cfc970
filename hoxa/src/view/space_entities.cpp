#include "view/space_entities.h"

#include <memory>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "db/db_internal.h"

namespace hoxa::view {

bool forEachEntity(HxDbDatabase* database, bool paperSpace, const std::function<bool(HxDbEntity&)>& visit) {
  if (database == nullptr) return false;
  HxDbBlockTableRecord* space = nullptr;
  const HxDbObjectId spaceId = paperSpace ? database->paperSpaceId() : database->modelSpaceId();
  if (hxdbOpenObject(space, spaceId, HxDb::kForRead) != Hoxa::eOk || space == nullptr) return false;
  // Closed however the walk ends, a visit that runs out of storage included.
  const auto closeLater = [](HxDbObject* object) { object->close(); };
  std::unique_ptr<HxDbBlockTableRecord, decltype(closeLater)> spaceOpen(space, closeLater);
  HxDbBlockTableRecordIterator* made = nullptr;
  if (space->newIterator(made) != Hoxa::eOk || made == nullptr) return false;
  std::unique_ptr<HxDbBlockTableRecordIterator> iterator(made);
  for (; !iterator->done(); iterator->step()) {
    HxDbEntity* entity = nullptr;
    if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk || entity == nullptr) continue;
    std::unique_ptr<HxDbEntity, decltype(closeLater)> entityOpen(entity, closeLater);
    if (!visit(*entity)) break;
  }
  return true;
}

namespace {

// The last answer for each space. The view variables EXTMIN and EXTMAX ask
// for it on every read, a frame of the overlay reads both, and a large
// drawing takes a while to measure.
struct MeasuredSpace {
  uint32_t serial = 0;  // of the database; serials are never reused
  uint64_t changes = 0;
  HxDbExtents extents;
};
MeasuredSpace measured[2];

}  // namespace

HxDbExtents spaceExtents(HxDbDatabase* database, bool paperSpace) {
  if (database == nullptr) return HxDbExtents();
  MeasuredSpace& last = measured[paperSpace ? 1 : 0];
  const uint64_t changes = hoxa::db::changeCount(*database);
  if (last.serial == database->serial() && last.changes == changes) return last.extents;
  HxDbExtents all;
  forEachEntity(database, paperSpace, [&all](HxDbEntity& entity) {
    HxDbExtents one;
    if (entity.getGeomExtents(one) == Hoxa::eOk) all.addExt(one);
    return true;
  });
  // Measuring opens every entity for read, which changes nothing.
  if (hoxa::db::changeCount(*database) == changes) last = MeasuredSpace{database->serial(), changes, all};
  return all;
}

}  // namespace hoxa::view
